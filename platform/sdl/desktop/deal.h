// How a start deals its pieces: the random seed it uses, and a dump of the
// pieces it deals, by which tests and players can compare two starts.
#pragma once

#include <cstdint>

#include "platform/sdl/desktop/options.h"

namespace quintet::desktop {

// The seed asked for with --seed, or else one from the system's entropy, so that
// every start deals its own pieces.
uint64_t StartSeed(const Options& options);

// Prints the piece on offer and then `count` - 1 more, one a line as the values
// of its cells ("1", "1 2"), each dealt as the delete booster deals a new piece.
// Needs the game's scene started.
void PrintDeals(int count);

}  // namespace quintet::desktop
