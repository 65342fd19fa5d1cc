#include "game/board/CheckComplete.h"

#include "engine/log.h"
#include "engine/store.h"
#include "game/board/CheckData1.h"
#include "game/board/CheckData2.h"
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
namespace {

// The group search writes one line per pass.
void LogSearch(int passes) {
  for (int i = 0; i < passes; ++i) eng::Log::Info("CheckCompare1");
}

}  // namespace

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
  core::Drop drop;
  eng::Object* pieceObject = GameOf(*this).gameObjectManager->GetNewBlock();
  newblock* piece = pieceObject ? pieceObject->GetComponent<newblock>() : nullptr;
  for (int j = 0; piece && j < piece->GetBlockCount() && drop.count < 2; ++j) {
    if (!piece->IsNumber(j)) continue;
    int x = piece->GetXIndex(j), y = piece->GetYIndex(j);
    if (!OnBoard(x, y)) continue;  // the drop test keeps every numeral on the board
    drop.cells[static_cast<size_t>(drop.count++)] = {Index(x, y), piece->GetDataIndex(j)};
  }
  StartMove(drop);
}

void CheckComplete::StartMove(core::Drop drop) {
  // A move is written whole: from the drop to its end nothing reaches the disk, so
  // that a game killed meanwhile restarts before the drop, never with a group half
  // merged or the move's points lost.
  moving = true;
  eng::Prefs::HoldCommits(true);
  drop.leftSecond = leftSecond_;
  shown_ = GameOf(*this).gameData->Value();
  move_ = core::Resolve(shown_, drop);
  nextStep_ = 0;
  leftSecond_ = move_.leftSecond;
  for (int k = 0; k < drop.count; ++k) {
    const core::DroppedCell& cell = drop.cells[static_cast<size_t>(k)];
    WriteCell(cell.index, cell.value);
    shown_.board[cell.index] = cell.value;
    CheckRecord& r = Record(k + 1);
    r.SetDropIndex(cell.index);
    r.SetDropData(cell.value);
  }
  checkNo = 1;
}

void CheckComplete::SetCheck() {
  if (checkNo == 1) {
    if (CheckStep(1)) return;
    checkNo = 2;
  }
  if (CheckStep(2)) return;
  EndMove();
}

bool CheckComplete::CheckStep(int record) {
  GameState::SetMoveState(EGameState::ComPlay_CheckComplite);
  GameData& game = *GameOf(*this).gameData;
  rules::CellSet pending = rules::PendingOf(game.Mirror());
  for (int i = 0; i < kCellCount; ++i)
    if (pending[static_cast<size_t>(i)]) WriteCell(i, kEmpty);
  CheckRecord& r = Record(record);
  bool more = nextStep_ < move_.steps.size() && move_.steps[nextStep_].record == record - 1;
  if (!more) {
    // The chain's last search found nothing to merge.
    int passes = move_.endPasses[static_cast<size_t>(record - 1)];
    LogSearch(passes);
    if (passes > 0) r.ResetCheck();
    return false;
  }
  const core::Step& step = move_.steps[nextStep_];
  after_ = core::ApplyStep(shown_, step);
  r.ResetCheck();
  r.SetCheck(step.drop);
  r.SetDropIndex(step.drop);
  r.SetDropData(step.value);
  r.step = step;
  LogSearch(step.passes);
  if (!step.Merges()) {
    EndStep(record);  // a bomb explodes at once and ends its chain
    return false;
  }
  r.check = step.group;
  game.AddPoint(step.points);
  game.AddPointCount();
  if (SoundManager* sound = GameOf(*this).soundManager) sound->PlayComplete();
  GameState::SetMoveState(EGameState::ComPlay_AnimationMerge);
  r.SetNowMergeLevel(core::LevelsOf(step).largest);
  // The group's cells are pending while the animation plays: they show empty.
  for (int i = 0; i < kCellCount; ++i)
    if (step.group[static_cast<size_t>(i)]) WriteCell(i, AsPending(step.value));
  if (MergeAnimation* animation = GameOf(*this).mergeAnimation) {
    animation->SetEnable();
    animation->FirstSetting(record);
  }
  return true;
}

void CheckComplete::GroupCollapsed(int record) {
  if (nextStep_ >= move_.steps.size()) return;
  int d = move_.steps[nextStep_].drop;
  EndStep(record);
  GameOf(*this).keshBlock->SetData(d, GameOf(*this).gameData->GetData(d));
}

void CheckComplete::EndStep(int record) {
  const core::Step& step = move_.steps[nextStep_++];
  RunningGame& running = GameOf(*this);
  GameData& game = *running.gameData;
  if (!step.Explodes()) {
    game.SetData(step.drop, after_.board[step.drop]);
    // Reaching the highest value writes it again.
    if (step.raised >= shown_.maxData) game.SetMaxData(after_.maxData);
    shown_ = after_;
    return;
  }
  KeshBlock* board = running.keshBlock;
  game.SetData(step.drop, after_.board[step.drop]);
  if (board) board->SetData(step.drop, after_.board[step.drop]);
  for (const rules::Cleared& c : step.blast) {
    game.SetData(c.index, after_.board[c.index]);
    if (board) board->SetData(c.index, after_.board[c.index]);
  }
  shown_ = after_;
  if (record == 1) {
    if (Boomp1* blast = running.boomp1) blast->SetAction(step.drop, step.blast);
  } else {
    if (Boomp2* blast = running.boomp2) blast->SetAction(step.drop, step.blast);
  }
  if (SoundManager* sound = running.soundManager) sound->PlayBoom();
  GameState::SetMoveState(EGameState::ComPlay_Boomp);
}

void CheckComplete::EndMove() {
  GameData& game = *GameOf(*this).gameData;
  game.SetScore(core::EndMove(shown_, move_).score);
  game.ResetPoint();
  moving = false;
  eng::Prefs::HoldCommits(false);
  if (move_.over) {
    game.AddDiamond(move_.diamondsWon);
    if (SoundManager* sound = GameOf(*this).soundManager) sound->PlayGameOver();
    GameState::SetState(EGameState::Home_GameOver);
  } else if (GameState::InMove()) {
    // A pause opened while the move played out stays up.
    GameState::SetState(EGameState::UserPlay);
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
  leftSecond_ = -1;
  nextStep_ = move_.steps.size();
  eng::Prefs::HoldCommits(false);
}

}  // namespace quintet
