// The button behind the diamond counter: brings up the pause screen while enabled.
#pragma once

#include "engine/component.h"

namespace quintet {

class DiamondBGButton : public eng::ComponentOf<DiamondBGButton> {
 public:
  bool disable = false;

  void SetAction();
  void SetEnable() { disable = false; }
  void SetDisable() { disable = true; }
};

}  // namespace quintet
