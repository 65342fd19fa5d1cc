// The replay of the game in progress: what the engine took in since the take
// began (the store it started from, every random draw, each frame's time step and
// the input events and the ad SDK's events the frame handled), written as a script
// of quintet-sim's commands. Played by `quintet-sim --replay`, or run by `quintet-sim --script` on
// an empty store, the script plays the same frames again.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/function.h"
#include "engine/sdk/ad_lines.h"
#include "input.h"
#include "platform.h"
#include "store.h"

namespace eng {

class Recorder {
 public:
  // A take that begins with the launch: the screen, the platform and the store as
  // they are now, the draws made while the scene starts, then `start`.
  void Launch(int screenWidth, int screenHeight, PlatformKind platform,
              const std::map<std::string, int>& store);
  void Launched();
  // Takes in the events that `ads` raises, in the frame they reach the game.
  void Listen(sdk::Ads& ads);

  // What the frame in progress takes in.
  void Draw(int value);
  void Event(const InputEvent& e, bool pointerHeld);
  // Closes the frame; `store` is what the store holds as the frame ends.
  void EndFrame(float dt, const KeyValueStore& store);

  // Starts a new take when the frame in progress ends. Its script sets the store as
  // the frame leaves it, queues the draws made from now on in this frame, starts
  // the game, gives it the ads that are ready now, runs `lead` (the commands that
  // take a fresh start to where this frame leaves the game) and this frame's time
  // step, then goes on with the frames after. The store leaves out `redrawn`: keys
  // holding what the start makes again from the queued draws, so that it draws them.
  // With a `seed`, the script seeds the generator before the start, as a game that
  // draws from a seed it was given must show.
  void Retake(std::vector<std::string> lead, std::vector<std::string> redrawn = {},
              std::optional<uint64_t> seed = {});
  // Counts the takes begun, so that a reader can tell a new take from the last.
  int take() const { return take_; }

  // The take so far, one command a line.
  std::string Text() const;
  // Store keys that scripts leave out.
  Function<bool(const std::string& key)> skipKey;

 private:
  struct Frame {
    std::vector<std::string> lines;  // draws and input, in the order taken
    std::vector<int> draws;
  };
  void FlushRun();
  void Header(const std::map<std::string, int>& store, const std::vector<int>& draws,
              std::optional<uint64_t> seed = {});
  static std::string KeyLine(int key);
  static std::string FrameLine(const char* one, const char* many, long count, float dt);

  int screenWidth_ = 0, screenHeight_ = 0;
  PlatformKind platform_ = PlatformKind::Desktop;
  std::map<std::string, int> store_;  // as the take began
  std::vector<std::string> lines_;    // from the draws of the start on
  Frame frame_;
  long runCount_ = 0;  // quiet frames of one time step not yet written
  float runDt_ = 0;
  std::string frameLine_;  // the line of one frame of frameLineDt_
  float frameLineDt_ = 0;
  bool frameLineMade_ = false;
  bool retake_ = false;
  std::vector<std::string> lead_;
  std::vector<std::string> redrawn_;
  std::optional<uint64_t> seed_;
  std::vector<int> leadDraws_;
  std::vector<int> keysDown_;
  bool launching_ = false;
  int take_ = 0;
  sdk::AdLines ads_;
};

}  // namespace eng
