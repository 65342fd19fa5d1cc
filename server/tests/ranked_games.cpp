#include "server/tests/ranked_games.h"

#include "server/ranked_game.h"
#include "tools/bot/game_play.h"

namespace quintet::server::test {

RankedGame PlayRanked(uint64_t seed) {
  RankedGame game;
  bot::PlayOptions options;
  options.diamonds = kRankedDiamonds;
  options.replay = &game.replay;
  game.score = bot::PlayGame(static_cast<long long>(seed), options).score;
  // The bot seeds its engine before the start; the recorder writes no seed line.
  size_t start = game.replay.find("\nstart\n");
  game.replay.insert(start + 1, "random seed " + std::to_string(seed) + "\n");
  return game;
}

}  // namespace quintet::server::test
