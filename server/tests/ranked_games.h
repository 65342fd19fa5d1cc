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

// The replay with the draws that its seed gives recorded where the game makes
// them, as a cheat who plays the seed's draws on his own would record them.
std::string WithTheSeedsDraws(std::string replay);

}  // namespace quintet::server::test
