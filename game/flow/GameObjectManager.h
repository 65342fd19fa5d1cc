// The registry of named scene elements: each is found on first use, cached, and
// then shown, hidden or handed out without another search.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace quintet {

class GameObjectManager : public eng::ComponentOf<GameObjectManager> {
 public:
  static GameObjectManager* inst;
  static GameObjectManager* GetInst() { return inst; }

  void Awake() override { inst = this; }

  // Show/hide operations.
  void KeshBlock(bool show);
  void NewBlock(bool show);
  void RotateGuide(bool show);
  void PlayButton(bool show);
  void StoreButton(bool show);
  void SoundButton(bool show);
  void RankButton(bool show);
  void HomeButton(bool show);
  void ReplayButton(bool show);
  void MoniterButton(bool show);
  void NouEnoughHnit(bool show);
  void NoVideo(bool show);
  void AdsButton(bool show);
  void PauseButton(bool show);
  void BestScore(bool show);
  void BestImage(bool show);
  void BestScore2(bool show);
  void BestImage2(bool show);
  void KeshGobelTitle(bool show);
  void Gobel_Logo(bool show);
  void Score(bool show);
  void DiamondImage(bool show);
  void DiamondCount(bool show);
  void DiamondBGButton(bool show);
  void BG256(bool show);
  void DiamondAddCount(bool show);
  void DeleteButton(bool show);
  void BoompButton(bool show);
  void HomeBackGround(bool show);
  void BottomButtons(bool show);
  void PauseDialog(bool show);
  void ShopDialog(bool show);

  // Getters; nullptr when the scene lacks the element.
  eng::Object* GetKeshBlock();
  eng::Object* GetNewBlock();
  eng::Object* GetRotateGuide();
  eng::Object* GetPlayButton();
  eng::Object* GetSoundButton();
  eng::Object* GetRankButton();
  eng::Object* GetHomeButton();
  eng::Object* GetReplayButton();
  eng::Object* GetMoniterButton();
  eng::Object* GetAdsButton();
  eng::Object* GetPauseButton();
  eng::Object* GetBestScore();
  eng::Object* GetBestImage();
  eng::Object* GetBestScore2();
  eng::Object* GetBestImage2();
  eng::Object* GetKeshGobelTitle();
  eng::Object* GetGobel_logo();
  eng::Object* GetBoomp1();
  eng::Object* GetBoomp2();
  eng::Object* GetScore();
  eng::Object* GetDiamondImage();
  eng::Object* GetDiamondCount();
  eng::Object* GetDiamondBGButton();
  eng::Object* GetBG256();
  eng::Object* GetDiamondAddCount();
  eng::Object* GetDeleteButton();
  eng::Object* GetBoompButton();
  eng::Object* GetShopDialog();

  // The caches, one per element, shared by its show/hide and its getter.
  eng::ObjectRef keshBlock, newBlock, rotateGuide, playButton, storeButton, soundButton,
      rankButton, homeButton, replayButton, moniterButton, notEnoughText, noVideoText,
      adsButton, pauseButton, bestScore, bestImage, bestScore2, bestImage2, keshGobelTitle,
      gobel_logo, boomp1, boomp2, score, diamondImage, diamondCount, diamondBGButton, bg256,
      diamondAddCount, deleteButton, boompButton, homebg, bottomBtns, pauseDialog, shopDialog;

 private:
  // The cached element, or the one found by global name (only shown elements).
  static eng::Object* ByName(eng::ObjectRef& cache, const std::string& name);
  // The cached element, or the one at `path` below "Canvas" (hidden ones too).
  static eng::Object* UnderCanvas(eng::ObjectRef& cache, const std::string& path);
  static void Show(eng::Object* o, bool show);
};

}  // namespace quintet
