/*
 * Switches the game to the pause state unless the button is disabled.
 */
#include "game/flow/PauseButton.h"

#include "game/flow/GameState.h"

namespace quintet {

void PauseButton::SetAction() {
  if (disable) return;
  GameState::SetState(EGameState::Home_Pause);
}

}  // namespace quintet
