#include "game/board/CheckComplete.h"

#include "engine/log.h"
#include "engine/store.h"
#include "game/board/CheckData1.h"
#include "game/board/CheckData2.h"
#include "game/board/CheckGameOver.h"
#include "game/board/GameData.h"
#include "game/board/KeshBlock.h"
#include "game/board/rules.h"
#include "game/effects/Boomp1.h"
#include "game/effects/Boomp2.h"
#include "game/effects/MergeAnimation.h"
#include "game/effects/SoundManager.h"
#include "game/flow/GameObjectManager.h"
#include "game/flow/GameState.h"
#include "game/piece/newblock.h"

namespace quintet {

CheckRecord& CheckComplete::Record(int record) {
  if (record == 1) return *GameOf(*this).checkData1;
  return *GameOf(*this).checkData2;
}

void CheckComplete::WriteCell(int i, int value) {
  GameOf(*this).gameData->SetData(i, value);
  GameOf(*this).keshBlock->SetData(i, value);
}

// The highest value reached stays as GameData loaded it: the game goes on.
void CheckComplete::Start() {
  GameOf(*this).gameData->ResetData();
}

void CheckComplete::SettingDataByNewBlock() {
  // A move is written whole: from the drop to its end nothing reaches the disk, so
  // that a game killed meanwhile restarts before the drop, never with a group half
  // merged or the move's points lost.
  moving = true;
  engine().HoldCommits(true);
  eng::Object* pieceObject = GameOf(*this).gameObjectManager->GetNewBlock();
  newblock* piece = pieceObject ? pieceObject->GetComponent<newblock>() : nullptr;
  if (piece) {
    int n = piece->GetBlockCount();
    int k = 0;
    for (int j = 0; j < n; ++j) {
      if (!piece->IsNumber(j)) continue;
      int x = piece->GetXIndex(j), y = piece->GetYIndex(j), v = piece->GetDataIndex(j);
      if (!OnBoard(x, y)) continue;  // the drop test keeps every numeral on the board
      WriteCell(Index(x, y), v);
      CheckRecord& r = Record(k == 0 ? 1 : 2);
      r.SetDropIndex(Index(x, y));
      r.SetDropData(v);
      ++k;
    }
  }
  checkNo = 1;
}

void CheckComplete::SetCheck() {
  if (checkNo == 1) {
    SetCheck1();
  } else {
    SetCheck2();
  }
}

void CheckComplete::SetCheck1() {
  if (CheckStep(1)) return;
  checkNo = 2;
  SetCheck2();
}

void CheckComplete::SetCheck2() {
  if (CheckStep(2)) return;
  EndMove();
}

bool CheckComplete::CheckStep(int record) {
  GameState::SetMoveState(GameOf(*this), EGameState::ComPlay_CheckComplite);
  GameData& game = *GameOf(*this).gameData;
  rules::CellSet pending = rules::PendingOf(game.Mirror());
  for (int i = 0; i < kCellCount; ++i)
    if (pending[static_cast<size_t>(i)]) WriteCell(i, kEmpty);
  CheckRecord& r = Record(record);
  int d = r.GetDropIndex();
  bool found = false;
  if (d >= 0 && game.GetData(d) != kEmpty) {
    int a = game.GetData(d);
    r.ResetCheck();
    r.SetCheck(d);
    r.SetDropIndex(d);
    r.SetDropData(a);
    found = CheckCompare(r, record, a);
  }
  if (!found) return false;
  int x = r.GetDropIndexX(), y = r.GetDropIndexY();
  if (record == 1) {
    NearLevelCalc1();
    CheckNearValue1(x, y, game.GetData(r.GetDropIndex()), ENear::Centor);
  } else {
    NearLevelCalc2();
    CheckNearValue2(x, y, game.GetData(r.GetDropIndex()), ENear::Centor);
  }
  // The group's cells are pending while the animation plays: they show empty.
  for (int i = 0; i < kCellCount; ++i)
    if (r.GetCheck(i)) WriteCell(i, AsPending(game.GetData(i)));
  if (MergeAnimation* animation = GameOf(*this).mergeAnimation) {
    animation->SetEnable();
    if (record == 1) {
      animation->FirstSetting1();
    } else {
      animation->FirstSetting2();
    }
  }
  return true;
}

void CheckComplete::GroupCollapsed(int record) {
  int d = Record(record).GetDropIndex();
  MakeLevelUp(record);
  if (d >= 0) GameOf(*this).keshBlock->SetData(d, GameOf(*this).gameData->GetData(d));
}

void CheckComplete::CheckCompare1(int value) {
  CheckCompare(Record(1), 1, value);
}
void CheckComplete::CheckCompare2(int value) {
  CheckCompare(Record(2), 2, value);
}

bool CheckComplete::CheckCompare(CheckRecord& r, int record, int value) {
  GameData& game = *GameOf(*this).gameData;
  rules::Search s = rules::SearchGroup(game.Mirror(), r.GetDropIndex(), value);
  for (int i = 0; i < s.passes; ++i) engine().log().Info("CheckCompare1");
  if (s.bomb) {
    MakeLevelUp(record);
    return false;
  }
  r.check = s.group;
  r._checked = s.expanded;
  if (!s.Merges()) {
    r.ResetCheck();
    return false;
  }
  game.AddPoint(GameData::SatMul(value, s.size));
  game.AddPointCount();
  if (SoundManager* sound = GameOf(*this).soundManager) sound->PlayComplete();
  GameState::SetMoveState(GameOf(*this), EGameState::ComPlay_AnimationMerge);
  return true;
}

void CheckComplete::NearLevelCalc1() {
  NearLevelCalc(Record(1));
}
void CheckComplete::NearLevelCalc2() {
  NearLevelCalc(Record(2));
}

void CheckComplete::NearLevelCalc(CheckRecord& r) {
  rules::Levels l = rules::LevelsOf(r.check, r.GetDropIndex());
  r.level = l.level;
  r.SetNowMergeLevel(l.largest);
}

void CheckComplete::CheckNearValue1(int x, int y, int value, ENear direction) {
  CheckNearValue(Record(1), x, y, value, direction);
}
void CheckComplete::CheckNearValue2(int x, int y, int value, ENear direction) {
  CheckNearValue(Record(2), x, y, value, direction);
}

void CheckComplete::CheckNearValue(CheckRecord& r, int x, int y, int value, ENear direction) {
  r.near = rules::FillDirections(GameOf(*this).gameData->Mirror(), r.near, x, y, value, direction);
}

void CheckComplete::MakeLevelUp(int record) {
  if (record == 1) {
    GameOf(*this).checkData1->MakeLevelUp();
  } else {
    GameOf(*this).checkData2->MakeLevelUp();
  }
}

void CheckComplete::EndMove() {
  GameData& game = *GameOf(*this).gameData;
  game.SettingScore();
  game.ResetPoint();
  moving = false;
  engine().HoldCommits(false);
  if (GameOf(*this).checkGameOver->IsGameOver()) {
    game.AddDiamond(game.GetScore() / 10);
    if (SoundManager* sound = GameOf(*this).soundManager) sound->PlayGameOver();
    GameState::SetState(GameOf(*this), EGameState::Home_GameOver);
  } else if (GameState::InMove(GameOf(*this))) {
    // A pause opened while the move played out stays up.
    GameState::SetState(GameOf(*this), EGameState::UserPlay);
  }
}

void CheckComplete::FinishMove() {
  MergeAnimation* animation = GameOf(*this).mergeAnimation;
  // Each pass collapses the group being animated and goes on with the chain, as
  // the animation's end would; a move has fewer merges than the board has cells.
  for (int pass = 0; moving && animation && pass <= kCellCount; ++pass) {
    animation->Stop();
    GroupCollapsed(checkNo);
    SetCheck();
  }
}

void CheckComplete::StopMove() {
  FinishMove();
  if (MergeAnimation* animation = GameOf(*this).mergeAnimation) animation->Stop();
  if (Boomp1* blast = GameOf(*this).boomp1) blast->Stop();
  if (Boomp2* blast = GameOf(*this).boomp2) blast->Stop();
  // A group whose merge could not be finished keeps its cells.
  GameData& game = *GameOf(*this).gameData;
  rules::CellSet pending = rules::PendingOf(game.Mirror());
  for (int i = 0; i < kCellCount; ++i)
    if (pending[static_cast<size_t>(i)]) WriteCell(i, game.GetData(i) - kPending);
  game.ResetPoint();
  Record(1).ResetCheck();
  Record(2).ResetCheck();
  checkNo = 1;
  moving = false;
  engine().HoldCommits(false);
}

}  // namespace quintet
