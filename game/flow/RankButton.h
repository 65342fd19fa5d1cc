// The rank button in the bottom bar: hands the click to the platform's leaderboard,
// or opens the game's own where the platform has none.
#pragma once

#include "engine/component.h"

namespace quintet {

class RankButton : public eng::ComponentOf<RankButton> {
 public:
  void SetAction();
};

}  // namespace quintet
