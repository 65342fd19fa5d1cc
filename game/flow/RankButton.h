// The rank button in the bottom bar: hands the click to the leaderboard.
#pragma once

#include "engine/component.h"

namespace quintet {

class RankButton : public eng::ComponentOf<RankButton> {
 public:
  void SetAction();
};

}  // namespace quintet
