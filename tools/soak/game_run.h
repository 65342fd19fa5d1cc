// One player at the game over one store, frame after frame: the random player's
// input, the engine's frame, and the checks after it. The game is closed and
// started again over the same store whenever it asks to be unloaded or the player
// closes it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/sdk/sim_ads.h"
#include "tools/soak/player.h"

namespace quintet::soak {

struct Figures {
  long long frames = 0;
  long long restarts = 0;  // closed by the player or on the game's own request
  long long games = 0;     // games played to their end
  long long moves = 0;     // frames in which the board got fuller: pieces dropped
  long long merges = 0;
  long long explosions = 0;
  long long boosters = 0;  // deletes and bombs bought
  int mostDiamonds = 0;
  long long closedMidMove = 0;  // restarts while a move was playing out
  long long errorLines = 0;     // told about the store a seed started with
  int mostObjects = 0;
  double gameSeconds = 0;
  void Add(const Figures& other);
};

// What a seed's store holds before its first start: nothing, numbers at the
// 32-bit limits, a board left in the middle of a merge with values the game never
// writes, negative counts and prices, or a board one cell short of full with a
// two-cell piece waiting that cannot go on it.
void FillStartingStore(eng::KeyValueStore& store, uint64_t seed);

class GameRun {
 public:
  // Live objects allowed above what the scene has right after start.
  static constexpr int kObjectHeadroom = 300;

  GameRun(eng::KeyValueStore& store, uint64_t seed);
  ~GameRun();

  // One frame; "" or the first rule that broke.
  std::string Step();

  const Figures& figures() const { return figures_; }

  // Called when the game is closed, before it starts again over the store: a store
  // kept on disk drops here what it had not committed, as the closed program's
  // would. A store in memory keeps everything.
  std::function<void()> reopenStore;
  const Player& player() const { return player_; }
  // The engine of the game running now, or none between a close and the next start.
  eng::Engine* engine() const { return engine_.get(); }

 private:
  std::string Open();
  void Close();

  eng::KeyValueStore& store_;
  uint64_t seed_;
  Player player_;
  int width_, height_;
  eng::PlatformKind platform_;
  std::unique_ptr<eng::sdk::SimAds> ads_;
  std::unique_ptr<eng::Engine> engine_;
  int objectBound_ = 0;
  int lastState_ = 0;
  int lastDiamonds_ = -1;  // the count at the end of the frame before
  int lastOccupied_ = 0;
  bool lastExploding_ = false;
  int lastDeletePrice_ = 0, lastBoompPrice_ = 0;
  Figures figures_;
};

}  // namespace quintet::soak
