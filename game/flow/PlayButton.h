// The play button: continues the game on the board, or starts a new one when it is full.
#pragma once

#include "engine/component.h"

namespace quintet {

class PlayButton : public eng::ComponentOf<PlayButton> {
 public:
  void SetAction();
};

}  // namespace quintet
