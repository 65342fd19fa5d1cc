// The shop dialog's one action: opens the shop from the home screen or in place on
// the not-enough screen, and closes it again. `disable` is true while it is closed.
#pragma once

#include "engine/component.h"

namespace quintet {

class ShopDialog : public eng::ComponentOf<ShopDialog> {
 public:
  bool disable = false;

  void SetAction();
  void SetEnable() { disable = false; }
  void SetDisable() { disable = true; }
};

}  // namespace quintet
