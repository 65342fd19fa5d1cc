// The pause button: brings up the pause screen while enabled.
#pragma once

#include "engine/component.h"

namespace quintet {

class PauseButton : public eng::ComponentOf<PauseButton> {
 public:
  bool disable = false;

  void SetAction();
  void SetEnable() { disable = false; }
  void SetDisable() { disable = true; }
};

}  // namespace quintet
