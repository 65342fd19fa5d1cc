// The monitor button: shows the board alone for a while.
#pragma once

#include "engine/component.h"

namespace quintet {

class MoniterButton : public eng::ComponentOf<MoniterButton> {
 public:
  void SetAction();
};

}  // namespace quintet
