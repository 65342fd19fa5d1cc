// The platform's leaderboard service (Android's): activates the game-services SDK
// on its first tick. The rank button's hook is in place but does nothing yet.
#pragma once

#include "engine/component.h"
#include "game/flow/RunningGame.h"

namespace quintet {

class PlatformLeaderboard : public eng::ComponentOf<PlatformLeaderboard> {
 public:
  bool first = true;  // the SDK has not been activated yet

  void Awake() override;
  void Update() override;

  void RankButtonClick() {}
};

}  // namespace quintet
