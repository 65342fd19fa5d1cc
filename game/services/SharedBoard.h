// A board of the score server as the leaderboard shows it: its top entries, then
// the player's own when it is not among them.
#pragma once

#include <string>
#include <vector>

#include "engine/json.h"

namespace quintet {

struct SharedEntry {
  int rank = 0;
  std::string nickname;
  int score = 0;
  int game = 0;  // the server's number of the game, whose replay it keeps
  bool own = false;
};

struct SharedBoard {
  // The server's name of the board: "all" or "today".
  std::string name;
  std::vector<SharedEntry> entries;
  int total = 0;  // players on the board

  // The request for the board's `top` entries and the player's own.
  static std::string Path(const std::string& board, const std::string& player, int top);
  // Takes the entries of the server's answer; false when it holds none it could.
  bool Read(const eng::JsonValue& answer, int top);
};

}  // namespace quintet
