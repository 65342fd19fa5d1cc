// The bomb booster: swaps the waiting piece for a bomb, for diamonds.
#pragma once

#include "engine/component.h"

namespace quintet {

class BoompButton : public eng::ComponentOf<BoompButton> {
 public:
  bool disable = false;

  void SetAction();
  void SetEnable() { disable = false; }
  void SetDisable() { disable = true; }
};

}  // namespace quintet
