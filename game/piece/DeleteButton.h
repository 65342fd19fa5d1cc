// The delete booster: throws the waiting piece away for diamonds.
#pragma once

#include "engine/component.h"

namespace quintet {

class DeleteButton : public eng::ComponentOf<DeleteButton> {
 public:
  bool disable = false;

  void SetAction();
  void SetEnable() { disable = false; }
  void SetDisable() { disable = true; }
};

}  // namespace quintet
