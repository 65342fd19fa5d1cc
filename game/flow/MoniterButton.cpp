/*
 * Puts the running game in ComPlay_Monitor, which GameState leaves by its own timer.
 */
#include "game/flow/MoniterButton.h"

#include "game/flow/GameState.h"

namespace quintet {

void MoniterButton::SetAction() {
  GameState::SetState(GameOf(*this), EGameState::ComPlay_Monitor);
}

}  // namespace quintet
