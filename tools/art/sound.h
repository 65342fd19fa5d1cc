// The five sound clips, synthesised: drop, merge, gameover, explosion, click.
#pragma once

#include <string>

namespace art {

// Writes `dir`/<name>.wav for every clip. Returns "" or an error.
std::string WriteSounds(const std::string& dir);

}  // namespace art
