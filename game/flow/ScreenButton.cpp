/*
 * Runs the action of a pressed screen button. SetAction uses the button's action as an index into
 * a table of functions, and each function works on the RunningGame it is given. Most of them end
 * by setting the next state, after any change to the board or the piece. Play, Home and Replay
 * first let a finished daily game give way, and do nothing more if it did.
 */
#include "game/flow/ScreenButton.h"

#include "engine/engine.h"
#include "engine/platform.h"
#include "game/board/BoardCells.h"
#include "game/board/CheckComplete.h"
#include "game/board/CheckGameOver.h"
#include "game/flow/ConfirmDialog.h"
#include "game/flow/GameObjectManager.h"
#include "game/flow/GameState.h"
#include "game/piece/newblock.h"
#include "game/services/AdMediator.h"
#include "game/services/LeaderboardDialog.h"
#include "game/services/PlatformLeaderboard.h"
#include "game/services/RankedGames.h"

namespace quintet {
namespace {

// Without the piece's object or its newblock component this does nothing, and the caller still
// goes on to change the state.
void NewPiece(RunningGame& game) {
  if (eng::Object* o = game.gameObjectManager->GetNewBlock())
    if (auto* piece = o->GetComponent<newblock>()) piece->Initialize();
}

// A finished daily game gives way to the main game, whose home screen comes back.
bool LeftDaily(RunningGame& game) {
  return game.rankedGames && game.rankedGames->LeaveFinishedDaily();
}

void Play(RunningGame& game) {
  if (LeftDaily(game)) return;
  // A game not begun yet is dealt again from a seed that counts, when one is at hand.
  if (game.checkGameOver->IsGameOver() || (game.rankedGames && game.rankedGames->CouldCount())) {
    // A game that goes on skips both calls, so its board and piece stay as they are.
    game.boardCells->Reset();
    NewPiece(game);
  }
  GameState::SetState(game, EGameState::ComPlay_NewBlock);
}

void Home(RunningGame& game) {
  if (LeftDaily(game)) return;
  game.checkComplete->StopMove();
  // Only the piece is replaced; the board is not reset, so that Play can continue on it.
  NewPiece(game);
  GameState::SetState(game, EGameState::Home_First);
}

void Replay(RunningGame& game) {
  if (LeftDaily(game)) return;
  if (GameState::GetState(game) == EGameState::Home_Pause && ConfirmDialog::WouldLoseScore(game))
    if (eng::Object* o = game.gameObjectManager->Get(Element::ConfirmDialog))
      if (auto* question = o->GetComponent<ConfirmDialog>()) {
        // The board and the state stay untouched while the question is open. Without the dialog
        // the new game starts unasked.
        question->Ask();
        return;
      }
  StartNewGame(game);
}

void Resume(RunningGame& game) {
  EGameState now = GameState::GetState(game);
  // Tested before the full board, so the not-enough screen leads to ComPlay_NewBlock even then.
  if (now == EGameState::NotEnough) {
    GameState::SetState(game, EGameState::ComPlay_NewBlock);
  } else if (CheckGameOver* over = game.checkGameOver; over && over->IsGameOver()) {
    GameState::SetState(game, EGameState::Home_GameOver);
  } else {
    GameState::SetState(game, EGameState::UserPlay);
  }
}

void Pause(RunningGame& game) {
  GameState::SetState(game, EGameState::Home_Pause);
}

void Monitor(RunningGame& game) {
  GameState::SetState(game, EGameState::ComPlay_Monitor);
}

// Android has a leaderboard service; elsewhere the game shows its own.
void Rank(RunningGame& game) {
  if (game.engine.platform() == eng::PlatformKind::Android) {
    if (PlatformLeaderboard* board = game.platformLeaderboard) board->RankButtonClick();
  } else if (LeaderboardDialog* dialog = game.leaderboardDialog) {
    dialog->Open();
  }
}

void Video(RunningGame& game) {
  game.adMediator->showRewardVideo(GameState::AdIndex(game));
  GameState::SetState(game, EGameState::ComPlay_VideoAds);
}

// In the order of ButtonAction.
constexpr void (*kActions[])(RunningGame&) = {
    Play, Home, Replay, Resume, Pause, Pause, Monitor, Rank, Video,
};
// Video is 8, so nine rows are needed. This checks the count only: a new action must have its row
// at the same position as in ButtonAction.
static_assert(std::size(kActions) == static_cast<size_t>(ButtonAction::Video) + 1);

}  // namespace

void ScreenButton::SetAction() {
  if (disable) return;
  kActions[static_cast<size_t>(action)](GameOf(*this));
}

void StartNewGame(RunningGame& game) {
  game.checkComplete->StopMove();
  game.boardCells->Reset();
  NewPiece(game);
  GameState::SetState(game, EGameState::ComPlay_NewBlock);
}

}  // namespace quintet
