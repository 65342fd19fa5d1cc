// The home button: a new piece, then the home screen. The board is kept.
#pragma once

#include "engine/component.h"

namespace quintet {

class HomeButton : public eng::ComponentOf<HomeButton> {
 public:
  void SetAction();
};

}  // namespace quintet
