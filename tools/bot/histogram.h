// A histogram of the bot's scores as a PNG, drawn by the game's own renderer.
#pragma once

#include <string>
#include <vector>

namespace quintet::bot {

// `sorted` holds the scores in ascending order. Returns "" or what went wrong.
std::string WriteHistogram(const std::vector<int>& sorted, const std::string& path);

}  // namespace quintet::bot
