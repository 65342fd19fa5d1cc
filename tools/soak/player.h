// A random but reproducible player: from one seed it makes every frame's input
// (presses, drags and releases anywhere, drags of the piece onto the board, taps
// and clicks on every shown control, the back key, ad events) and its frame time.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/sdk/sim_ads.h"

namespace quintet::soak {

class Player {
 public:
  explicit Player(uint64_t seed) : rng_(seed) {}

  // Queues this frame's input on the engine (and on the ad SDK) and returns the
  // frame time to run, from 0.001 to 0.5 seconds.
  float Next(eng::Engine& engine, eng::sdk::SimAds& ads);

  // Whether the player closes the game before this frame, as a player who swipes
  // it away or whose phone dies does; most likely while a move is playing out.
  bool WantsToClose(bool moving) { return Chance(moving ? 1.0 / 300 : 1.0 / 20000); }

  // The last few actions, oldest first, for a report.
  std::vector<std::string> Recent() const;

  // The game was closed and started again: nothing is held any more.
  void Restarted() { gesture_ = {}; }

 private:
  // A press held over a few frames: pointer moves toward `to`, released at the end.
  struct Gesture {
    bool active = false;
    int framesLeft = 0;
    float x = 0, y = 0, toX = 0, toY = 0;
  };

  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  float Real(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
  float FrameTime();

  void Pointer(eng::Engine& engine, eng::InputEvent::Kind kind, float x, float y, int id = 0);
  void Continue(eng::Engine& engine);
  void DragPiece(eng::Engine& engine);
  void PressAnywhere(eng::Engine& engine);
  void TapControl(eng::Engine& engine);
  void AdEvent(eng::sdk::SimAds& ads);
  void Note(std::string action);

  std::mt19937_64 rng_;
  Gesture gesture_;
  std::vector<std::string> recent_;
  size_t next_ = 0;
  long frame_ = 0;  // frames of this player, across restarts
};

}  // namespace quintet::soak
