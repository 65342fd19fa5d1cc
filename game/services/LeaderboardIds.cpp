#include "game/services/LeaderboardIds.h"

#include "engine/settings.h"

namespace quintet {

const std::string& LeaderboardIds::leaderboard_best_score() {
  static const std::string id = ReadBestScore();
  return id;
}

std::string LeaderboardIds::ReadBestScore() {
  // The default is the placeholder of config/services.conf.
  return eng::Settings::Get("leaderboard.best_score", "BESTSCORE000000001");
}

}  // namespace quintet
