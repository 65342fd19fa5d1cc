// The replay button: a new game on an empty board.
#pragma once

#include "engine/component.h"

namespace quintet {

class ReplayButton : public eng::ComponentOf<ReplayButton> {
 public:
  void SetAction();
};

}  // namespace quintet
