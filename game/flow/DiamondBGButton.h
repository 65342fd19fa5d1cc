// The button behind the diamond counter: brings up the pause screen while enabled.
#pragma once

#include "engine/component.h"
#include "game/flow/Switchable.h"

namespace quintet {

class DiamondBGButton : public eng::ComponentOf<DiamondBGButton>, public Switchable {
 public:
  void SetAction();
};

}  // namespace quintet
