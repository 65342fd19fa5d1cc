// The explosion effect of the second dropped cell.
#pragma once

#include "game/effects/BoompEffect.h"
#include "game/effects/EBoompState.h"

namespace quintet {

class Boomp2 : public BoompEffect<Boomp2, EBoompState2> {
 public:
  static constexpr Boomp2* RunningGame::*kInstance = &RunningGame::boomp2;
};

}  // namespace quintet
