// The shop dialog's one action: opens the shop from the home screen or in place on
// the not-enough screen, and closes it again. `disable` is true while it is closed.
#pragma once

#include "engine/component.h"
#include "game/flow/Switchable.h"

namespace quintet {

class ShopDialog : public eng::ComponentOf<ShopDialog>, public Switchable {
 public:
  void SetAction();
};

}  // namespace quintet
