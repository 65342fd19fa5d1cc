// `quintet-sim --replay FILE`: plays a replay with the game's own replay reader,
// which takes only the commands a replay holds and refuses one over its limits,
// and writes one line of JSON: whether it is a valid replay, its seed, the frames
// played and how the game ended.
#pragma once

#include <cstdio>
#include <string>

namespace quintet::sim {

// Returns the exit status: 0 for a valid replay, 1 for one that is not.
int PlayReplayFile(const std::string& path, std::FILE* out);

}  // namespace quintet::sim
