// A replay played back over the running game: the replay's game runs in an engine
// of its own, and so is a running game of its own, and is drawn in place of the running game,
// whose scene is hidden (and so stands still) until the replay ends.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/playback.h"

namespace quintet {

class ReplayShow {
 public:
  static constexpr float kEndShown = 1.5f;  // seconds the last frame stays up

  ReplayShow() = default;
  ReplayShow(const ReplayShow&) {}  // a copied scene does not copy a replay playing
  ReplayShow& operator=(const ReplayShow&) = delete;
  // A game shut down while a replay plays ends the replay with it: the scene is
  // being taken apart, so nothing of it is shown again.
  ~ReplayShow() = default;

  // Plays `text` in a scene made by `build` over the running game, drawn by the inset on `screen`;
  // every object of the running scene but `keep` and what leads to it is hidden meanwhile. Returns
  // "" or why the replay cannot be played.
  std::string Start(const std::string& text, void (*build)(eng::Scene&), eng::Object* screen,
                    eng::Object* keep);
  // Moves the replay on by `dt` seconds times the speed. False once it has ended
  // and its last frame has been up for a moment, once it has stopped on a line
  // that its game refuses (problem() says which), or when none is playing.
  bool Update(float dt);
  const std::string& problem() const { return playback_.problem(); }
  // Ends the replay and shows the running game again.
  void Stop();

  bool playing() const { return playing_; }
  int speed = 1;

  // The replay's game as of its last frame.
  struct Seen {
    std::array<int, 25> board{};
    int score = 0;
    int maxData = 0;
    std::string state;
    long frame = 0, frames = 0;
  };
  const Seen& seen() const { return seen_; }

 private:
  template <typename F>
  void InReplay(F f);
  void SkipScreensWithoutBoard();
  void Look();

  bool playing_ = false;
  eng::Engine* running_ = nullptr;  // the engine of the game the replay plays over
  eng::Playback playback_;
  std::vector<std::pair<eng::ObjectRef, bool>> hidden_;
  eng::ObjectRef screen_;
  float endShown_ = 0;
  Seen seen_;
};

}  // namespace quintet
