// The rewarded videos that may still pay: each video the game shows pays one
// reward, from the show until its dismissal reaches the game. The game's reward
// handler and a replay's ads ask the same question, so that a replay refuses
// exactly the rewards that the game would not pay.
#pragma once

#include <string>
#include <vector>

namespace eng::sdk {

class RewardedShows {
 public:
  void Shown(const std::string& unit);
  void Dismissed(const std::string& unit);
  // "" and the reward of a video of `unit` taken, or why no video of it may pay.
  std::string Pay(const std::string& unit);

 private:
  struct Show {
    std::string unit;
    bool paid = false;
  };
  std::vector<Show> shows_;  // on screen, as far as the game has heard
};

}  // namespace eng::sdk
