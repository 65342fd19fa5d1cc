#include "game/board/CheckComplete.h"

#include <cstdlib>

#include "engine/log.h"
#include "game/board/CheckData1.h"
#include "game/board/CheckData2.h"
#include "game/board/CheckGameOver.h"
#include "game/board/GameData.h"
#include "game/board/KeshBlock.h"
#include "game/effects/Boomp1.h"
#include "game/effects/Boomp2.h"
#include "game/effects/MergeAnimation.h"
#include "game/effects/SoundManager.h"
#include "game/flow/GameObjectManager.h"
#include "game/flow/GameState.h"
#include "game/piece/newblock.h"

namespace quintet {

CheckComplete* CheckComplete::inst = nullptr;

namespace {

CheckRecord& Record(int record) {
  if (record == 1) return *CheckData1::GetInst();
  return *CheckData2::GetInst();
}

bool OnBoard(int x, int y) { return x >= 0 && x <= 4 && y >= 0 && y <= 4; }

}  // namespace

void CheckComplete::Start() {
  GameData& game = *GameData::GetInst();
  game.ResetData();
  game.SetMaxData(2);
}

void CheckComplete::SettingDataByNewBlock() {
  eng::Object* pieceObject = GameObjectManager::GetInst()->GetNewBlock();
  newblock* piece = pieceObject ? pieceObject->GetComponent<newblock>() : nullptr;
  if (piece) {
    int n = piece->GetBlockCount();
    int k = 0;
    for (int j = 0; j < n; ++j) {
      if (!piece->IsNumber(j)) continue;
      int x = piece->GetXIndex(j), y = piece->GetYIndex(j), v = piece->GetDataIndex(j);
      if (!OnBoard(x, y)) continue;  // the drop test keeps every numeral on the board
      KeshBlock::GetInst()->SetData(x, y, v);
      GameData::GetInst()->SetData(x, y, v);
      CheckRecord& r = Record(k == 0 ? 1 : 2);
      r.SetDropIndex(x + 5 * y);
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
  GameState::SetMoveState(EGameState::ComPlay_CheckComplite);
  GameData& game = *GameData::GetInst();
  for (int i = 0; i < 25; ++i) {
    if (game.GetData(i) >= CheckRecord::kPending) {
      game.SetData(i, 0);
      KeshBlock::GetInst()->SetData(i % 5, i / 5, 0);
    }
  }
  CheckRecord& r = Record(record);
  int d = r.GetDropIndex();
  bool found = false;
  if (d >= 0 && game.GetData(d) != 0) {
    int a = game.GetData(d);
    r.ResetCheck();
    r.SetCheck(d);
    r.SetDropIndex(d);
    r.SetDropData(a);
    found = CheckCompare(r, record, a);
  }
  if (!found) return false;
  int x = r.GetDropIndexX(), y = r.GetDropIndexY();
  MergeAnimation* animation = MergeAnimation::Getinst();
  if (record == 1) {
    NearLevelCalc1();
    CheckNearValue1(x, y, game.GetData(r.GetDropIndex()), ENear::Centor);
    if (animation) animation->SetEnable();
    if (animation) animation->FirstSetting1();
  } else {
    NearLevelCalc2();
    CheckNearValue2(x, y, game.GetData(r.GetDropIndex()), ENear::Centor);
    if (animation) animation->SetEnable();
    if (animation) animation->FirstSetting2();
  }
  return true;
}

void CheckComplete::CheckCompare1(int value) { CheckCompare(Record(1), 1, value); }
void CheckComplete::CheckCompare2(int value) { CheckCompare(Record(2), 2, value); }

bool CheckComplete::CheckCompare(CheckRecord& r, int record, int value) {
  for (;;) {
    eng::Log::Info("CheckCompare1");
    if (value == 8) {
      MakeLevelUp(record);
      return false;
    }
    int next = -1;
    for (int i = 0; i < 25 && next < 0; ++i)
      if (r.GetCheck(i) && !r.GetChecked(i)) next = i;
    if (next < 0) break;
    r.SetChecked(next);
    int x = next % 5, y = next / 5;
    CheckAssist(r, x + 1, y, value);
    CheckAssist(r, x - 1, y, value);
    CheckAssist(r, x, y + 1, value);
    CheckAssist(r, x, y - 1, value);
  }
  int n = 0;
  for (int i = 0; i < 25; ++i)
    if (r.GetCheck(i)) ++n;
  if (n < 3) {
    r.ResetCheck();
    return false;
  }
  GameData& game = *GameData::GetInst();
  game.AddPoint(GameData::SatMul(value, n));
  game.AddPointCount();
  if (SoundManager* sound = SoundManager::GetInst()) sound->PlayComplete();
  GameState::SetMoveState(EGameState::ComPlay_AnimationMerge);
  return true;
}

void CheckComplete::CheckAssist1(int x, int y, int value) { CheckAssist(Record(1), x, y, value); }
void CheckComplete::CheckAssist2(int x, int y, int value) { CheckAssist(Record(2), x, y, value); }

void CheckComplete::CheckAssist(CheckRecord& r, int x, int y, int value) {
  if (OnBoard(x, y) && GameData::GetInst()->GetData(x, y) == value) r.SetCheck(x, y);
}

void CheckComplete::NearLevelCalc1() { NearLevelCalc(Record(1)); }
void CheckComplete::NearLevelCalc2() { NearLevelCalc(Record(2)); }

void CheckComplete::NearLevelCalc(CheckRecord& r) {
  int x0 = r.GetDropIndexX(), y0 = r.GetDropIndexY();
  int largest = 0;
  for (int i = 0; i < 25; ++i) {
    if (!r.GetCheck(i)) continue;
    int l = std::abs(x0 - i % 5) + std::abs(y0 - i / 5);
    r.SetLevel(i, l);
    if (l > largest) largest = l;
  }
  r.SetNowMergeLevel(largest);
}

void CheckComplete::CheckNearValue1(int x, int y, int value, ENear direction) {
  CheckNearValue(Record(1), x, y, value, direction);
}
void CheckComplete::CheckNearValue2(int x, int y, int value, ENear direction) {
  CheckNearValue(Record(2), x, y, value, direction);
}

void CheckComplete::CheckNearValue(CheckRecord& r, int x, int y, int value, ENear direction) {
  if (!OnBoard(x, y)) return;
  if (r.GetNear(x, y) != ENear::None || GameData::GetInst()->GetData(x, y) != value) return;
  r.SetNear(x, y, direction);
  CheckNearValue(r, x + 1, y, value, ENear::Right);
  CheckNearValue(r, x - 1, y, value, ENear::Left);
  CheckNearValue(r, x, y + 1, value, ENear::Top);
  CheckNearValue(r, x, y - 1, value, ENear::Bottom);
}

void CheckComplete::MakeLevelUp(int record) {
  if (record == 1) {
    CheckData1::GetInst()->MakeLevelUp();
  } else {
    CheckData2::GetInst()->MakeLevelUp();
  }
}

void CheckComplete::EndMove() {
  GameData& game = *GameData::GetInst();
  game.SettingScore();
  game.ResetPoint();
  if (CheckGameOver::GetInst()->IsGameOver()) {
    game.AddDiamond(game.GetScore() / 10);
    if (SoundManager* sound = SoundManager::GetInst()) sound->PlayGameOver();
    GameState::SetState(EGameState::Home_GameOver);
  } else if (GameState::InMove()) {
    // A pause opened while the move played out stays up.
    GameState::SetState(EGameState::UserPlay);
  }
}

void CheckComplete::StopMove() {
  if (MergeAnimation* animation = MergeAnimation::Getinst()) animation->Stop();
  if (Boomp1* blast = Boomp1::GetInst()) blast->Stop();
  if (Boomp2* blast = Boomp2::GetInst()) blast->Stop();
  // The group whose merge was cut short keeps its cells, as after a restart.
  GameData& game = *GameData::GetInst();
  for (int i = 0; i < 25; ++i) {
    int v = game.GetData(i);
    if (v < CheckRecord::kPending) continue;
    game.SetData(i, v - CheckRecord::kPending);
    KeshBlock::GetInst()->SetData(i % 5, i / 5, v - CheckRecord::kPending);
  }
  game.ResetPoint();
  Record(1).ResetCheck();
  Record(2).ResetCheck();
  checkNo = 1;
}

}  // namespace quintet
