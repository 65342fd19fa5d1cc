// The shop dialog's one action: opens the shop from the home screen or in place on
// the not-enough screen, and closes it again, back to where it was opened from.
// `disable` is true while it is closed.
#pragma once

#include "engine/component.h"
#include "game/flow/EGameState.h"
#include "game/flow/Switchable.h"

namespace quintet {

class ShopDialog : public eng::ComponentOf<ShopDialog>, public Switchable {
 public:
  // The screen the open shop came from: home, game over or not enough diamonds.
  EGameState openedFrom = EGameState::Home_First;

  void SetAction();
};

}  // namespace quintet
