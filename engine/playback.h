// Plays a replay (a script of quintet-sim's commands, as the recorder writes them)
// on an engine of its own: the set-up lines fill a store in memory, `start` builds
// the scene, and each frame line runs one frame with the input and draws before it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine.h"
#include "engine/function.h"

namespace eng {

class Playback {
 public:
  // Reads the script. Returns "" or one line naming the first line it cannot play.
  std::string Load(const std::string& text);

  // Makes the engine and runs the script up to its first frame. Its engine becomes
  // the current one: the caller makes its own current again.
  void Begin(const Function<void(Scene&)>& build);
  // Runs the script's frames while their time fits in `seconds` more of replay
  // time (what is left carries over). Returns false once the script has ended.
  bool Advance(double seconds);
  // Runs one frame of the script, whatever its time; false when none is left.
  bool Step();

  bool Done() const { return next_ >= steps_.size() && framesLeft_ == 0; }
  Engine* engine() { return engine_.get(); }
  // Frames of the script run, and in all.
  long framesRun() const { return framesRun_; }
  long frames() const { return frames_; }
  // Ends the engine and its scene.
  void End() { engine_.reset(); }

 private:
  struct StepLine {
    enum class Kind { Screen, Platform, StoreSet, Seed, Queue, Start, Frames, Input };
    Kind kind;
    long count = 0;   // Frames: how many; Screen: width; Seed: the seed
    float dt = 0;     // Frames: the time step; Screen: height
    std::string key;  // StoreSet, Platform
    int value = 0;
    std::vector<int> values;
    InputEvent event;
  };
  std::string Read(const std::vector<std::string>& words, StepLine* out) const;
  // Runs the lines up to the next frame, or to the end.
  void RunUpToFrame();

  std::vector<StepLine> steps_;
  size_t next_ = 0;
  long framesLeft_ = 0;  // of the Frames line being played
  float frameDt_ = 0;
  double owed_ = 0;  // replay time not yet run
  long framesRun_ = 0, frames_ = 0;
  int width_ = 1080, height_ = 1920;
  PlatformKind platform_ = PlatformKind::Desktop;
  MemoryStore store_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace eng
