// The explosion effect of the first dropped cell.
#pragma once

#include "game/effects/BoompEffect.h"
#include "game/effects/EBoompState.h"

namespace quintet {

class Boomp1 : public BoompEffect<Boomp1, EBoompState1> {
 public:
  static constexpr Boomp1* RunningGame::*kInstance = &RunningGame::boomp1;
};

}  // namespace quintet
