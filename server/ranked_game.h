// What makes a game count on a shared board, apart from playing it: its start.
// A ranked game is a new game, with the same diamonds for everybody, drawing from
// the seed the server issued; the replay says so in its lines before `start`.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/game.h"

namespace quintet::server {

// Every ranked game, the daily game and those of the all-time board, starts with
// these diamonds: boosters cost the same for everybody.
inline constexpr int kRankedDiamonds = core::kRankedDiamonds;

// "" when the replay's set-up (the lines before `start`) is that of a ranked game
// drawing from `seed`, else one line saying what differs.
std::string CheckRankedStart(std::string_view replay, uint64_t seed);

// The SHA-256 of the text, in hex.
std::string Sha256Hex(std::string_view text);

// The text compressed with zlib, and back; "" when it cannot be.
std::string Compress(std::string_view text);
std::string Decompress(std::string_view bytes, size_t most);

}  // namespace quintet::server
