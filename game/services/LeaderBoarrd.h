// The leaderboard: activates the game-services SDK on its first tick. Its hooks
// are in place for the rank button but do nothing yet.
#pragma once

#include "engine/component.h"
#include "game/flow/RunningGame.h"

namespace quintet {

class LeaderBoarrd : public eng::ComponentOf<LeaderBoarrd> {
 public:
  bool first = true;  // the SDK has not been activated yet

  void Awake() override;
  void Update() override;

  void ShowLeaderBoard() {}
  void RankButtonClick() {}

 private:
  void SendBestScore(int) {}
};

}  // namespace quintet
