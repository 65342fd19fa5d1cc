// Ranked games for the server's tests: games played by the balancing bot from a
// seed, recorded as the game records them, with the seed line a ranked replay has.
#pragma once

#include <cstdint>
#include <string>

namespace quintet::server::test {

struct RankedGame {
  std::string replay;
  int score = 0;
};

// The bot's game from `seed`, started as a ranked game starts.
RankedGame PlayRanked(uint64_t seed);

}  // namespace quintet::server::test
