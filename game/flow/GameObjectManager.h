// The registry of named scene elements (SceneElements.h): each is found on first
// use, cached, and then shown, hidden or handed out without another search.
#pragma once

#include <array>

#include "engine/component.h"
#include "engine/object.h"
#include "game/flow/RunningGame.h"
#include "game/flow/SceneElements.h"

namespace quintet {

class GameObjectManager : public eng::ComponentOf<GameObjectManager> {
 public:
  void Awake() override { RunningGame::Of(*this).gameObjectManager = this; }

  // The element, through its cache; nullptr (and one error line) when the scene
  // lacks it.
  eng::Object* Get(Element e);
  void Show(Element e, bool show);

  // The show/hide operations and getters that the game calls by name.
  void KeshBlock(bool show) { Show(Element::KeshBlock, show); }
  void NewBlock(bool show) { Show(Element::NewBlock, show); }
  void RotateGuide(bool show) { Show(Element::RotateGuide, show); }
  void StoreButton(bool show) { Show(Element::StoreButton, show); }
  void NouEnoughHnit(bool show) { Show(Element::NotEnough, show); }
  void NoVideo(bool show) { Show(Element::NoVideo, show); }
  void AdsButton(bool show) { Show(Element::AdsButton, show); }
  void DiamondAddCount(bool show) { Show(Element::DiamondAddCount, show); }
  void PauseDialog(bool show) { Show(Element::PauseDialog, show); }
  void ShopDialog(bool show) { Show(Element::ShopDialog, show); }

  eng::Object* GetKeshBlock() { return Get(Element::KeshBlock); }
  eng::Object* GetNewBlock() { return Get(Element::NewBlock); }
  eng::Object* GetRotateGuide() { return Get(Element::RotateGuide); }
  eng::Object* GetMonitorButton() { return Get(Element::MonitorButton); }
  eng::Object* GetAdsButton() { return Get(Element::AdsButton); }
  eng::Object* GetPauseButton() { return Get(Element::PauseButton); }
  eng::Object* GetBestScore() { return Get(Element::BestScore); }
  eng::Object* GetBestScore2() { return Get(Element::BestScore2); }
  eng::Object* GetScore() { return Get(Element::Score); }
  eng::Object* GetDiamondCount() { return Get(Element::DiamondCount); }
  eng::Object* GetDiamondBGButton() { return Get(Element::DiamondBGButton); }
  eng::Object* GetDiamondAddCount() { return Get(Element::DiamondAddCount); }
  eng::Object* GetDeleteButton() { return Get(Element::DeleteButton); }
  eng::Object* GetBombButton() { return Get(Element::BombButton); }
  eng::Object* GetShopDialog() { return Get(Element::ShopDialog); }

  // The caches, one per element, shared by its show/hide and its getter.
  std::array<eng::ObjectRef, kSceneElements.size()> cache;
};

}  // namespace quintet
