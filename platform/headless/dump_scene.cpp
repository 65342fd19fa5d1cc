#include <array>

#include "engine/sprite.h"
#include "game/effects/BoompPrice.h"
#include "game/piece/DeletePrice.h"
#include "platform/headless/dump.h"
#include "platform/headless/scene_lookup.h"

namespace quintet::sim {
namespace {

// The registry's elements: show/hide operation name, and where the element is.
struct Element {
  const char* operation;
  const char* path;
  bool onCanvas;
};

constexpr std::array<Element, 33> kElements = {{
    {"KeshBlock", "KeshBlock", false},
    {"NewBlock", "NewBlock", false},
    {"RotateGuide", "RotateGuide", false},
    {"PlayButton", "PlayButton", true},
    {"StoreButton", "StoreButton", true},
    {"SoundButton", "SoundButton", true},
    {"RankButton", "buttons/RankButton", true},
    {"HomeButton", "HomeButton", true},
    {"ReplayButton", "ReplayButton", true},
    {"MoniterButton", "MoniterButton", true},
    {"NouEnoughHnit", "notEnough", true},
    {"NoVideo", "noVideo", true},
    {"AdsButton", "AdsButton", true},
    {"PauseButton", "PauseButton", true},
    {"BestScore", "BestScore", true},
    {"BestImage", "BestImage", true},
    {"BestScore2", "BestScore2", true},
    {"BestImage2", "BestImage2", true},
    {"KeshGobelTitle", "KeshGobelTitle", true},
    {"Gobel_Logo", "gobel_logo", false},
    {"Score", "Score", true},
    {"DiamondImage", "DiamondImage", true},
    {"DiamondCount", "DiamondCount", true},
    {"DiamondBGButton", "DiamondBGButton", true},
    {"BG256", "BG256", true},
    {"DiamondAddCount", "DiamondAddCount", true},
    {"DeleteButton", "DeleteButton", true},
    {"BoompButton", "BoompButton", true},
    {"HomeBackGround", "bg", true},
    {"BottomButtons", "buttons", true},
    {"PauseDialog", "pause", true},
    {"ShopDialog", "shopDialog", true},
    {"LeaderboardDialog", "LeaderboardDialog", true},
}};

// The canvas labels whose text the dump shows, by their path below "Canvas".
constexpr std::array<const char*, 5> kCanvasLabels = {"Score", "BestScore", "BestScore2",
                                                      "DiamondCount", "DiamondAddCount"};

}  // namespace

void DumpScene(Json& j, const eng::Scene& scene) {
  Json labels = Json::object();
  for (const char* path : kCanvasLabels) {
    const eng::Label* label = On<eng::Label>(FindOnCanvas(scene, path));
    labels[path] = label ? Json(label->text) : Json();
  }
  const DeletePrice* deletePrice = DeletePrice::GetInst();
  const BoompPrice* boompPrice = BoompPrice::GetInst();
  const eng::Label* price = On<eng::Label>(deletePrice ? &deletePrice->object() : nullptr);
  labels["DeletePrice"] = price ? Json(price->text) : Json();
  price = On<eng::Label>(boompPrice ? &boompPrice->object() : nullptr);
  labels["BoompPrice"] = price ? Json(price->text) : Json();
  j["labels"] = labels;
  const eng::Label* gain = On<eng::Label>(FindOnCanvas(scene, "DiamondAddCount"));
  j["diamondAddAlpha"] = gain ? Num(gain->color.a) : 0.0;

  Json shown = Json::object();
  for (const Element& e : kElements) {
    eng::Object* o = e.onCanvas ? FindOnCanvas(scene, e.path) : FindAnywhere(scene, e.path);
    shown[e.operation] = o && o->ActiveSelf();
  }
  j["shown"] = shown;
}

}  // namespace quintet::sim
