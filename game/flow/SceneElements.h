// The named scene elements the game switches and reaches, in one table: the
// element, its name in the design (the name of its show/hide operation, also the
// driver's dump key), its path, and how it is found. GameObjectManager caches
// them, the screen table composes the screens from them, the driver dumps them.
#pragma once

#include <array>
#include <cstddef>

namespace quintet {

enum class Element : int {
  KeshBlock,
  NewBlock,
  RotateGuide,
  PlayButton,
  StoreButton,
  SoundButton,
  RankButton,
  HomeButton,
  ReplayButton,
  MonitorButton,
  NotEnough,
  NoVideo,
  AdsButton,
  PauseButton,
  BestScore,
  BestImage,
  BestScore2,
  BestImage2,
  KeshGobelTitle,
  GobelLogo,
  Score,
  DiamondImage,
  DiamondCount,
  DiamondBGButton,
  BG256,
  DiamondAddCount,
  DeleteButton,
  BombButton,
  HomeBackGround,
  BottomButtons,
  PauseDialog,
  ShopDialog,
  LeaderboardDialog,
  ConfirmDialog,
};

// By global name: only shown objects are found. Under the canvas: the path below
// the object "Canvas", hidden objects too.
enum class Lookup { ByName, UnderCanvas };

struct SceneElement {
  Element element;
  const char* name;
  const char* path;
  Lookup lookup;
};

inline constexpr std::array<SceneElement, 34> kSceneElements = {{
    {Element::KeshBlock, "KeshBlock", "KeshBlock", Lookup::ByName},
    {Element::NewBlock, "NewBlock", "NewBlock", Lookup::ByName},
    {Element::RotateGuide, "RotateGuide", "RotateGuide", Lookup::ByName},
    {Element::PlayButton, "PlayButton", "PlayButton", Lookup::UnderCanvas},
    {Element::StoreButton, "StoreButton", "StoreButton", Lookup::UnderCanvas},
    {Element::SoundButton, "SoundButton", "SoundButton", Lookup::UnderCanvas},
    {Element::RankButton, "RankButton", "buttons/RankButton", Lookup::UnderCanvas},
    {Element::HomeButton, "HomeButton", "HomeButton", Lookup::UnderCanvas},
    {Element::ReplayButton, "ReplayButton", "ReplayButton", Lookup::UnderCanvas},
    {Element::MonitorButton, "MoniterButton", "MoniterButton", Lookup::UnderCanvas},
    {Element::NotEnough, "NouEnoughHnit", "notEnough", Lookup::UnderCanvas},
    {Element::NoVideo, "NoVideo", "noVideo", Lookup::UnderCanvas},
    {Element::AdsButton, "AdsButton", "AdsButton", Lookup::UnderCanvas},
    {Element::PauseButton, "PauseButton", "PauseButton", Lookup::UnderCanvas},
    {Element::BestScore, "BestScore", "BestScore", Lookup::UnderCanvas},
    {Element::BestImage, "BestImage", "BestImage", Lookup::UnderCanvas},
    {Element::BestScore2, "BestScore2", "BestScore2", Lookup::UnderCanvas},
    {Element::BestImage2, "BestImage2", "BestImage2", Lookup::UnderCanvas},
    {Element::KeshGobelTitle, "KeshGobelTitle", "KeshGobelTitle", Lookup::UnderCanvas},
    {Element::GobelLogo, "Gobel_Logo", "gobel_logo", Lookup::UnderCanvas},
    {Element::Score, "Score", "Score", Lookup::UnderCanvas},
    {Element::DiamondImage, "DiamondImage", "DiamondImage", Lookup::UnderCanvas},
    {Element::DiamondCount, "DiamondCount", "DiamondCount", Lookup::UnderCanvas},
    {Element::DiamondBGButton, "DiamondBGButton", "DiamondBGButton", Lookup::UnderCanvas},
    {Element::BG256, "BG256", "BG256", Lookup::UnderCanvas},
    {Element::DiamondAddCount, "DiamondAddCount", "DiamondAddCount", Lookup::UnderCanvas},
    {Element::DeleteButton, "DeleteButton", "DeleteButton", Lookup::UnderCanvas},
    {Element::BombButton, "BoompButton", "BoompButton", Lookup::UnderCanvas},
    {Element::HomeBackGround, "HomeBackGround", "bg", Lookup::UnderCanvas},
    {Element::BottomButtons, "BottomButtons", "buttons", Lookup::UnderCanvas},
    {Element::PauseDialog, "PauseDialog", "pause", Lookup::UnderCanvas},
    {Element::ShopDialog, "ShopDialog", "shopDialog", Lookup::UnderCanvas},
    {Element::LeaderboardDialog, "LeaderboardDialog", "LeaderboardDialog", Lookup::UnderCanvas},
    {Element::ConfirmDialog, "ConfirmDialog", "ConfirmDialog", Lookup::UnderCanvas},
}};

constexpr const SceneElement& ElementOf(Element e) {
  return kSceneElements[static_cast<size_t>(e)];
}

// The table is in the order of the enumeration.
static_assert([] {
  for (size_t i = 0; i < kSceneElements.size(); ++i)
    if (static_cast<size_t>(kSceneElements[i].element) != i) return false;
  return true;
}());

}  // namespace quintet
