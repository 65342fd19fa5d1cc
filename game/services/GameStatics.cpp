/*
 * Exchanges each held pointer with the matching static, one by one. Only pointers move: no object
 * is created, copied or destroyed, so whoever swaps a set out must keep its objects alive until it
 * is swapped back. A fresh GameStatics holds only nulls, so its first Swap leaves these statics
 * null.
 */
#include "game/services/GameStatics.h"

#include <utility>

#include "game/board/CheckComplete.h"
#include "game/board/CheckData1.h"
#include "game/board/CheckData2.h"
#include "game/board/CheckGameOver.h"
#include "game/board/GameData.h"
#include "game/board/KeshBlock.h"
#include "game/board/SaveData.h"
#include "game/effects/Boomp1.h"
#include "game/effects/Boomp2.h"
#include "game/effects/BoompPrice.h"
#include "game/effects/MergeAnimation.h"
#include "game/effects/SoundManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameObjectManager.h"
#include "game/flow/GameOverPanel.h"
#include "game/flow/MainCamera.h"
#include "game/piece/DeletePrice.h"
#include "game/piece/RotateGuide.h"
#include "game/services/AdMediator.h"
#include "game/services/LeaderBoarrd.h"
#include "game/services/LeaderboardDialog.h"
#include "game/services/Replays.h"

namespace quintet {

void GameStatics::Swap() {
  using std::swap;
  // A single-instance class missing from this list would be shared by both games, so a new one
  // needs a field in the header and a line here.
  swap(checkGameOver, CheckGameOver::inst);
  swap(checkComplete, CheckComplete::inst);
  swap(saveData, SaveData::inst);
  swap(checkData1, CheckData1::inst);
  swap(checkData2, CheckData2::inst);
  swap(keshBlock, KeshBlock::inst);
  swap(gameData, GameData::inst);
  swap(gameObjectManager, GameObjectManager::inst);
  swap(mainCamera, MainCamera::inst);
  swap(gameManager, GameManager::inst);
  swap(mergeAnimation, MergeAnimation::inst);
  swap(boompPrice, BoompPrice::inst);
  swap(soundManager, SoundManager::inst);
  swap(adMediator, AdMediator::inst);
  swap(leaderBoarrd, LeaderBoarrd::instance);
  swap(rotateGuide, RotateGuide::inst);
  swap(deletePrice, DeletePrice::inst);
  swap(boomp1, Boomp1::inst);
  swap(boomp2, Boomp2::inst);
  swap(replays, Replays::inst);
  swap(leaderboardDialog, LeaderboardDialog::inst);
  swap(gameOverPanel, GameOverPanel::inst);
}

}  // namespace quintet
