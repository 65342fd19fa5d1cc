/*
 * Asks for the Home_Pause state, and does nothing while the button is disabled.
 */
#include "game/flow/PauseButton.h"

#include "game/flow/GameState.h"

namespace quintet {

void PauseButton::SetAction() {
  if (disable) return;
  GameState::SetState(GameOf(*this), EGameState::Home_Pause);
}

}  // namespace quintet
