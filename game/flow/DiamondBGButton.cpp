/*
 * Switches the game to the pause state when pressed, unless disabled.
 */
#include "game/flow/DiamondBGButton.h"

#include "game/flow/GameState.h"

namespace quintet {

void DiamondBGButton::SetAction() {
  if (disable) return;
  GameState::SetState(GameOf(*this), EGameState::Home_Pause);
}

}  // namespace quintet
