// What a player sends about themselves: a random id made once on the device and a
// nickname shown on the boards.
#pragma once

#include <string>

namespace quintet::server {

inline constexpr int kLongestNickname = 20;  // characters

// The nickname as the boards show it: spaces trimmed and each run of them made
// one, of letters (Latin, with their accents as single characters), digits,
// spaces and - _ . ' only, 1 to kLongestNickname characters. "" or why not.
std::string NormalizeNickname(const std::string& text, std::string* out);

// A player's id: 32 hexadecimal digits (128 bits), kept in lower case. "" or why not.
std::string NormalizePlayerId(const std::string& text, std::string* out);

}  // namespace quintet::server
