#include "game/board/CheckComplete.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/store.h"
#include "game/board/BoardCells.h"
#include "game/board/GameData.h"
#include "game/board/rules.h"
#include "game/effects/Explosion.h"
#include "game/effects/MergeAnimation.h"
#include "game/effects/SoundManager.h"
#include "game/flow/GameObjectManager.h"
#include "game/flow/GameState.h"
#include "game/piece/newblock.h"

namespace quintet {
namespace {

// The group search writes one line per pass.
void LogSearch(eng::Engine& engine, int passes) {
  for (int i = 0; i < passes; ++i) engine.log().Info("CheckCompare1");
}

}  // namespace

void CheckComplete::WriteCell(int i, int value) {
  GameOf(*this).gameData->SetData(i, value);
  GameOf(*this).boardCells->SetData(i, value);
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
  engine().HoldCommits(true);
  drop.leftSecond = leftSecond_;
  shown_ = GameOf(*this).gameData->Value();
  move_ = core::Resolve(shown_, drop);
  nextStep_ = 0;
  leftSecond_ = move_.leftSecond;
  for (int k = 0; k < drop.count; ++k) {
    const rules::Cell& cell = drop.cells[static_cast<size_t>(k)];
    WriteCell(cell.index, cell.value);
    shown_.board[cell.index] = cell.value;
    DropRecord& r = records[static_cast<size_t>(k)];
    r.SetDropIndex(cell.index);
    r.SetDropData(cell.value);
  }
  record = 0;
}

void CheckComplete::SetCheck() {
  if (!moving) return;  // no move to reveal: its end would score the last one again
  if (record == 0) {
    if (CheckStep()) return;
    record = 1;
  }
  if (CheckStep()) return;
  EndMove();
}

bool CheckComplete::CheckStep() {
  GameState::SetMoveState(GameOf(*this), EGameState::ComPlay_CheckComplite);
  GameData& game = *GameOf(*this).gameData;
  rules::CellSet pending = rules::PendingOf(game.Mirror());
  for (int i = 0; i < kCellCount; ++i)
    if (pending[static_cast<size_t>(i)]) WriteCell(i, kEmpty);
  DropRecord& r = Current();
  bool more = nextStep_ < move_.steps.size() && move_.steps[nextStep_].record == record;
  if (!more) {
    // The chain's last search found nothing to merge.
    int passes = move_.endPasses[static_cast<size_t>(record)];
    LogSearch(engine(), passes);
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
  LogSearch(engine(), step.passes);
  if (!step.Merges()) {
    EndStep();  // a bomb explodes at once and ends its chain
    return false;
  }
  r.check = step.group;
  game.AddPoint(step.points);
  game.AddPointCount();
  if (SoundManager* sound = GameOf(*this).soundManager) sound->PlayComplete();
  GameState::SetMoveState(GameOf(*this), EGameState::ComPlay_AnimationMerge);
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

void CheckComplete::GroupCollapsed() {
  if (nextStep_ >= move_.steps.size()) return;
  int d = move_.steps[nextStep_].drop;
  EndStep();
  GameOf(*this).boardCells->SetData(d, GameOf(*this).gameData->GetData(d));
}

void CheckComplete::EndStep() {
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
  BoardCells* board = running.boardCells;
  game.SetData(step.drop, after_.board[step.drop]);
  if (board) board->SetData(step.drop, after_.board[step.drop]);
  for (const rules::Cell& c : step.blast) {
    game.SetData(c.index, after_.board[c.index]);
    if (board) board->SetData(c.index, after_.board[c.index]);
  }
  shown_ = after_;
  if (Explosion* blast = running.explosions[static_cast<size_t>(step.record)])
    blast->SetAction(step.drop, step.blast);
  if (SoundManager* sound = running.soundManager) sound->PlayBoom();
  GameState::SetMoveState(GameOf(*this), EGameState::ComPlay_Boomp);
}

void CheckComplete::EndMove() {
  GameData& game = *GameOf(*this).gameData;
  game.SetScore(core::EndMove(shown_, move_).score);
  game.ResetPoint();
  moving = false;
  engine().HoldCommits(false);
  if (move_.over) {
    game.AddDiamond(move_.diamondsWon);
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
    GroupCollapsed();
    SetCheck();
  }
}

void CheckComplete::StopMove() {
  FinishMove();
  if (MergeAnimation* animation = GameOf(*this).mergeAnimation) animation->Stop();
  for (Explosion* blast : GameOf(*this).explosions)
    if (blast) blast->Stop();
  // A group whose merge could not be finished keeps its cells.
  GameData& game = *GameOf(*this).gameData;
  rules::CellSet pending = rules::PendingOf(game.Mirror());
  for (int i = 0; i < kCellCount; ++i)
    if (pending[static_cast<size_t>(i)]) WriteCell(i, game.GetData(i) - kPending);
  game.ResetPoint();
  for (DropRecord& r : records) r.ResetCheck();
  record = 0;
  moving = false;
  leftSecond_ = -1;
  nextStep_ = move_.steps.size();
  engine().HoldCommits(false);
}

}  // namespace quintet
