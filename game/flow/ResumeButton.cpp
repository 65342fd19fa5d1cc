#include "game/flow/ResumeButton.h"

#include "game/board/CheckGameOver.h"
#include "game/flow/GameState.h"

namespace quintet {

void ResumeButton::SetAction() {
  EGameState now = GameState::GetState();
  if (now == EGameState::NotEnough) {
    GameState::SetState(EGameState::ComPlay_NewBlock);
  } else if (CheckGameOver* over = GameOf(*this).checkGameOver; over && over->IsGameOver()) {
    GameState::SetState(EGameState::Home_GameOver);
  } else {
    GameState::SetState(EGameState::UserPlay);
  }
}

}  // namespace quintet
