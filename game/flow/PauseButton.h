// The pause button: brings up the pause screen while enabled.
#pragma once

#include "engine/component.h"
#include "game/flow/Switchable.h"

namespace quintet {

class PauseButton : public eng::ComponentOf<PauseButton>, public Switchable {
 public:
  void SetAction();
};

}  // namespace quintet
