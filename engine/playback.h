// Plays a replay (a script of quintet-sim's commands, as the recorder writes them)
// on an engine of its own: the set-up lines fill a store in memory, `start` builds
// the scene, and each frame line runs one frame with the input and draws before it.
// A replay may come from anyone, so the reader takes only the commands a replay
// holds, and only within limits that every real game fits in: it can neither
// write anything nor run without end.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine.h"
#include "engine/function.h"
#include "engine/sdk/sim_ads.h"
#include "engine/text_store.h"

namespace eng {

class Playback {
 public:
  // The first line of every replay: the format's version, and how to play it.
  // Version 2 added the ad SDK's events (`ads replayed`, `ads event ...`).
  static constexpr int kVersion = 2;
  static constexpr std::string_view kFormatLine =
      "# Quintet replay 2: play it with quintet-sim --replay FILE";
  // The set-up line by which the driver's ads answer nothing of their own: the
  // replay's `ads event` lines are what the game hears of them.
  static constexpr std::string_view kReplayedAdsLine = "ads replayed";

  // What a replay may hold. The longest game the balancing bot plays (230 moves)
  // records 2,811 frames, 281 seconds of play and 45 kB in lines of at most 60
  // characters; a person plays slower, at 60 frames a second, and the limits
  // leave room for hours of it.
  struct Limits {
    size_t bytes = kLargestText;
    size_t lineLength = 4096;
    long frames = 4'000'000;  // 18 hours at 60 frames a second
    double seconds = 86'400;  // a day
    long linesAFrame = 1000;  // of input and draws before one frame
  };
  // Within a line, as the driver takes its commands.
  static constexpr double kLongestFrame = 60;
  static constexpr double kMostSecondsInLine = 3600;
  static constexpr long kMostFramesInLine = 1'000'000;

  // Reads the replay and checks all of it. Returns "" or one line naming the first
  // thing that it cannot play; then nothing can be played.
  std::string Load(std::string text, const Limits& limits);
  std::string Load(std::string text) { return Load(std::move(text), Limits()); }

  // Called before Load: the game draws from the seed that the replay sets before
  // its start, and each recorded draw is only what the game must draw then: the
  // draws recorded before a frame (or before the start) are those the game makes
  // in it. A replay that sets no seed, seeds again after its start or recorded
  // other draws is refused, so that it cannot choose its own pieces.
  void DrawFromSeed() { fromSeed_ = true; }
  // Called before Begin: nobody watches the game play (Services::unwatched).
  void Unwatched() { unwatched_ = true; }

  // Makes the engine and runs the script up to its first frame. Its engine becomes
  // the current one: the caller makes its own current again.
  void Begin(const Function<void(Scene&)>& build);
  // Runs the script's frames while their time fits in `seconds` more of replay
  // time (what is left carries over), at most `most` frames; when those do not
  // catch up, the time owed is dropped and the replay falls behind. Returns false
  // once the script has ended.
  bool Advance(double seconds, long most);
  // Runs one frame of the script, whatever its time; false when none is left.
  bool Step();

  bool Done() const { return at_ >= LastPlace() && framesLeft_ == 0; }
  // "" or, once the replay has stopped on a line that the game it plays refuses
  // (a reward for no video watched), one line that says which and why.
  const std::string& problem() const { return problem_; }
  Engine* engine() { return engine_.get(); }
  // Frames of the script run, and in all; the time of them all.
  long framesRun() const { return framesRun_; }
  long frames() const { return frames_; }
  double seconds() const { return seconds_; }
  // The format's version of the replay loaded: 0 for those written before the
  // format line named one.
  int version() const { return version_; }
  // The seed the replay sets before its start, when it sets one.
  std::optional<uint64_t> seed() const { return seed_; }
  // Ends the engine and its scene.
  void End() { engine_.reset(); }

 private:
  struct StepLine {
    enum class Kind {
      Screen,
      Platform,
      StoreSet,
      Seed,
      Queue,
      Start,
      Frames,
      Input,
      ReplayedAds,
      AdEvent
    };
    Kind kind;
    long count = 0;   // Frames: how many; Screen: width; Seed: the seed
    float dt = 0;     // Frames: the time step
    int value = 0;    // StoreSet: the value; Screen: the height
    std::string key;  // StoreSet, Platform; AdEvent: the event's name
    std::vector<int> values;
    std::vector<std::string> args;  // AdEvent
    InputEvent event;
  };
  // A command line as Load read it, with where it stands in the text.
  struct ReadLine {
    StepLine step;
    int number;
    size_t from, length;
  };
  static std::string Read(const std::vector<std::string_view>& words, StepLine* out);
  // The next command line, from `at_` on; null at the end.
  const StepLine* Next();
  // Runs the lines up to the next frame, or to the end.
  void RunUpToFrame();
  // Stops the replay on the line last read.
  void Refuse(const std::string& why);
  // With DrawFromSeed: the game's draw `value`, checked against the recorded ones.
  void Drawn(int value);
  // With DrawFromSeed: refuses the replay when a recorded draw was not made.
  void CheckDrawsMade(const char* where);

  std::string text_;
  // Every command line, read once by Load, so that the frames play them without
  // reading again; kept only for a replay of at most kKeptLines commands, which
  // every real game is (the longest that the bot plays has about 4,000), so that
  // a long one from anyone takes no more memory than its text: its lines are read
  // again as they play.
  static constexpr size_t kKeptLines = 50'000;
  std::vector<ReadLine> lines_;
  bool kept_ = false;
  std::vector<std::string_view> words_;
  StepLine reread_;
  size_t at_ = 0;  // the next of lines_ when kept, else where the next line begins
  size_t LastPlace() const { return kept_ ? lines_.size() : text_.size(); }
  int line_ = 0;              // the number of the line last read
  std::string_view current_;  // and its text
  long framesLeft_ = 0;       // of the Frames line being played
  float frameDt_ = 0;
  double owed_ = 0;  // replay time not yet run
  long framesRun_ = 0, frames_ = 0;
  double seconds_ = 0;
  std::optional<uint64_t> seed_;
  int version_ = 0;
  int width_ = 1080, height_ = 1920;
  PlatformKind platform_ = PlatformKind::Desktop;
  MemoryStore store_;
  std::unique_ptr<sdk::SimAds> ads_;  // outlives the engine, which reaches it
  std::unique_ptr<Engine> engine_;
  std::string problem_;
  bool fromSeed_ = false;
  bool unwatched_ = false;
  std::deque<int> expected_;  // recorded draws the game has not made yet
};

}  // namespace eng
