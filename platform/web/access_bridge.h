// Hands the page what a screen reader and the keyboard's own focus need: the
// focus stops shown now (path, name, box) with the focused one, whenever they
// change, and the lines the game announced; while the house ad covers the game,
// its stops and lines instead of the game's. While the piece can be played, the
// board's cells by name with where keys have carried the piece, and always the
// score and the diamonds, each sent when it changes; and a leaderboard replay's
// start and end, which the game's own announcements leave to the platform.
#pragma once

#include <string>

#include "engine/engine.h"
#include "scene/ad_screen.h"

namespace quintet::web {

class AccessBridge {
 public:
  void Send(eng::Engine& engine, AdScreen& adScreen);

 private:
  void SendBoard(eng::Engine& engine, bool playable);
  void SendNumbers(eng::Engine& engine);

  std::string sent_;         // the stops and the focus as last sent
  std::string boardSent_;    // the board as last sent
  std::string numbersSent_;  // the score and the diamonds as last sent
  bool replaying_ = false;   // a leaderboard entry's replay plays
};

}  // namespace quintet::web
