// `quintet-sim --replay FILE`: plays a replay with the game's own replay reader,
// which takes only the commands a replay holds and refuses one over its limits,
// and writes one line of JSON: whether it is a valid replay, its seed, the frames
// played and how the game ended.
#pragma once

#include <cstdio>
#include <string>

#include "engine/playback.h"
#include "platform/headless/answer.h"

namespace quintet::sim {

// How strictly a replay is judged, for games that are ranked beside others'.
struct VerifyOptions {
  // The game draws from the replay's seed; the draws it recorded must be those.
  bool drawFromSeed = false;
  // The replay is one game: no frame is played after that game has ended.
  bool oneGame = false;
  eng::Playback::Limits limits;
};

// Plays a replay's text on its own engine and running game, in the calling
// thread, and returns the verdict: `ok` and `valid`, then either `error` (one
// line naming the replay as `name`) or how the game ended. Safe to call from
// several threads at once.
Json VerifyReplayText(std::string text, const std::string& name, const VerifyOptions& options = {});

// Reads the replay file at `path` with the reader's limits, refusing anything but
// a regular file at once, and plays it as VerifyReplayText does; the verdict names
// the file by its path.
Json VerifyReplayFile(const std::string& path);

// Returns the exit status: 0 for a valid replay, 1 for one that is not.
int PlayReplayFile(const std::string& path, std::FILE* out);

}  // namespace quintet::sim
