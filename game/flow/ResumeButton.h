// Back to the game from a screen over it: the pause screen returns to play with
// the same piece (or to the game-over screen when the board is full), the
// not-enough screen returns as the shop's close does.
#pragma once

#include "engine/component.h"

namespace quintet {

class ResumeButton : public eng::ComponentOf<ResumeButton> {
 public:
  void SetAction();
};

}  // namespace quintet
