/*
 * Picks the state to return to from the current one; the not-enough screen is tested first, so a
 * full board counts only when coming from another screen.
 */
#include "game/flow/ResumeButton.h"

#include "game/board/CheckGameOver.h"
#include "game/flow/GameState.h"

namespace quintet {

void ResumeButton::SetAction() {
  EGameState now = GameState::GetState(GameOf(*this));
  if (now == EGameState::NotEnough) {
    GameState::SetState(GameOf(*this), EGameState::ComPlay_NewBlock);
  } else if (CheckGameOver* over = GameOf(*this).checkGameOver; over && over->IsGameOver()) {
    GameState::SetState(GameOf(*this), EGameState::Home_GameOver);
  } else {
    GameState::SetState(GameOf(*this), EGameState::UserPlay);
  }
}

}  // namespace quintet
