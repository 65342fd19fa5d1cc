// The identifiers of the game's leaderboards in the game-services console.
#pragma once

#include <string>

namespace quintet {

class LeaderboardIds {
 public:
  // The best-score leaderboard, from the game's settings (18 letters and digits).
  static const std::string& leaderboard_best_score();
  // The identifier as the settings give it now (the constant keeps the first answer).
  static std::string ReadBestScore();
};

}  // namespace quintet
