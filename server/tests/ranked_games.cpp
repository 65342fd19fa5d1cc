/*
 * Plays seeded bot games into replay texts, and edits a replay by asking the verifier again and
 * again which draw it misses.
 */
#include "server/tests/ranked_games.h"

#include <cstdio>

#include "platform/headless/replay_verdict.h"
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
  // The match begins at the newline ending the previous line, so one further on puts the seed line
  // directly before "start".
  game.replay.insert(start + 1, "random seed " + std::to_string(seed) + "\n");
  return game;
}

std::string WithTheSeedsDraws(std::string replay) {
  sim::VerifyOptions fromSeed;
  fromSeed.drawFromSeed = true;
  // Each pass records one missing draw; a replay with any other verdict, an accepted one included,
  // is returned as it stands.
  for (int tries = 0; tries < 50; ++tries) {
    sim::Json verdict = sim::VerifyReplayText(replay, "edited", fromSeed);
    std::string error = verdict.value("error", "");
    int line = 0, value = 0;
    size_t at = error.find("line ");
    if (at == std::string::npos || error.find("recorded no draw") == std::string::npos ||
        std::sscanf(error.c_str() + at, "line %d", &line) != 1 ||
        std::sscanf(error.c_str() + error.find("the game draws "), "the game draws %d", &value) !=
            1)
      return replay;
    size_t begins = 0;
    for (int n = 1; n < line; ++n) begins = replay.find('\n', begins) + 1;
    replay.insert(begins, "random queue " + std::to_string(value) + "\n");
  }
  return replay;
}

}  // namespace quintet::server::test
