/*
 * Replays a script of commands on an engine of its own. Load cuts the text into lines and words,
 * and Read turns each command into a step. Begin gathers the set-up steps before `start`, creates
 * the engine and builds the scene. After that Step runs one frame and Advance as many as the
 * elapsed time covers, while RunUpToFrame applies the input and random steps lying between frames.
 * Load comes first, then Begin; until an engine exists, Step returns false.
 */
#include "engine/playback.h"

#include <climits>
#include <cmath>
#include <cstdlib>

#include "engine/decimal.h"
#include "engine/keys.h"

namespace eng {
namespace {

bool ToDouble(const std::string& w, double* out) {
  return ParseNumber(w, out) && std::isfinite(*out);
}

// The whole word must be a number: "12x" leaves `end` at the x and fails. An empty word would pass
// that test, hence the separate check.
bool ToLong(const std::string& w, long* out) {
  char* end = nullptr;
  *out = std::strtol(w.c_str(), &end, 10);
  return !w.empty() && *end == 0;
}

bool ToInt(const std::string& w, int* out) {
  long v = 0;
  // A long can be wider than an int, so the range is checked before narrowing.
  if (!ToLong(w, &v) || v < INT_MIN || v > INT_MAX) return false;
  *out = static_cast<int>(v);
  return true;
}

// The time step word at `index`, or a sixtieth of a second when there is none.
bool FrameTime(const std::vector<std::string>& w, size_t index, float* dt) {
  double d = 1.0 / 60.0;
  // Zero is accepted as a time step; `run` rejects it itself because it divides by the step.
  if (w.size() > index && (!ToDouble(w[index], &d) || d < 0 || d > 60)) return false;
  *dt = static_cast<float>(d);
  return true;
}

}  // namespace

// Returns an empty string on success, otherwise the part that was wrong, which Load puts in its
// message. The word counts belong to the match, so a known command with too many words ends in the
// last branch.
std::string Playback::Read(const std::vector<std::string>& w, StepLine* s) const {
  using K = StepLine::Kind;
  const std::string& c = w[0];
  std::string two = w.size() > 1 ? c + " " + w[1] : c;
  double a = 0, b = 0;
  if (c == "screen" && w.size() == 3) {
    s->kind = K::Screen;
    if (!ToLong(w[1], &s->count) || !ToDouble(w[2], &a)) return "the screen size";
    // Width travels in `count` and height in `dt`; Begin reads them back from there.
    s->dt = static_cast<float>(a);
  } else if (c == "platform" && w.size() == 2) {
    s->kind = K::Platform;
    PlatformKind kind;
    if (!ParsePlatformKind(w[1], &kind)) return "the platform";
    // Checked here but kept as text, which Begin parses again.
    s->key = w[1];
  } else if (two == "store set" && w.size() == 4) {
    s->kind = K::StoreSet;
    s->key = w[2];
    if (!ToInt(w[3], &s->value)) return "the stored value";
  } else if (two == "random seed" && w.size() == 3) {
    s->kind = K::Seed;
    if (!ToLong(w[2], &s->count)) return "the seed";
  } else if (two == "random queue" && w.size() > 2) {
    s->kind = K::Queue;
    for (size_t i = 2; i < w.size(); ++i) {
      int v = 0;
      if (!ToInt(w[i], &v)) return "a queued value";
      s->values.push_back(v);
    }
  } else if (c == "start" && w.size() == 1) {
    s->kind = K::Start;
  } else if (c == "frame" && w.size() <= 2) {
    s->kind = K::Frames;
    s->count = 1;
    if (!FrameTime(w, 1, &s->dt)) return "the frame time";
  } else if (c == "frames" && (w.size() == 2 || w.size() == 3)) {
    s->kind = K::Frames;
    if (!ToLong(w[1], &s->count) || s->count < 1 || !FrameTime(w, 2, &s->dt))
      return "the frame count or time";
  } else if (c == "run" && (w.size() == 2 || w.size() == 3)) {
    s->kind = K::Frames;
    if (!ToDouble(w[1], &a) || a < 0 || !FrameTime(w, 2, &s->dt) || s->dt <= 0)
      return "the time to run";
    // As the driver counts it, in the script's own decimals.
    double step = w.size() == 3 && ToDouble(w[2], &b) ? b : 1.0 / 60.0;
    // Rounds up to whole frames: 1 second in steps of 0.3 is 3.33, so 4 frames, and 0 seconds
    // still gives 1. The 1e-6 stops a quotient a hair above a whole number from adding a frame.
    s->count = static_cast<long>(std::max(1.0, std::ceil(a / step - 1e-6)));
  } else if ((c == "down" || c == "move" || c == "up") && w.size() == 3) {
    s->kind = K::Input;
    s->event.kind = c == "down"   ? InputEvent::Kind::PointerDown
                    : c == "move" ? InputEvent::Kind::PointerMove
                                  : InputEvent::Kind::PointerUp;
    if (!ToDouble(w[1], &a) || !ToDouble(w[2], &b)) return "the pointer's place";
    s->event.x = static_cast<float>(a);
    s->event.y = static_cast<float>(b);
  } else if (c == "click" && w.size() == 2) {
    s->kind = K::Input;
    s->event.kind = InputEvent::Kind::Click;
    s->event.control = w[1];
  } else if (c == "key" && w.size() == 2) {
    s->kind = K::Input;
    s->event.kind = InputEvent::Kind::KeyTap;
    // The key table has no "back", so it is handled here; it yields the same code as "escape".
    s->event.key = w[1] == "back" ? kBackKey : KeyCode(w[1]);
    if (s->event.key < 0) return "the key";
  } else {
    return "a command that replays do not hold";
  }
  return "";
}

std::string Playback::Load(const std::string& text) {
  steps_.clear();
  frames_ = 0;
  int number = 0;
  // Split by hand: the browser build leaves the stream library out.
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 1;
    // Counted before blank and comment lines are skipped, so messages give the line's true place
    // in the text.
    ++number;
    std::vector<std::string> w;
    // Treating '\r' as a space lets text with Windows line endings load too.
    for (size_t i = 0; i < line.size();) {
      while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
      size_t from = i;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
      if (i > from) w.push_back(line.substr(from, i - from));
    }
    if (w.empty() || w[0][0] == '#') continue;
    StepLine s{};
    if (std::string what = Read(w, &s); !what.empty())
      return "line " + std::to_string(number) + " of the replay (\"" + line + "\"): " + what;
    if (s.kind == StepLine::Kind::Frames) frames_ += s.count;
    steps_.push_back(std::move(s));
  }
  return "";
}

void Playback::Begin(const Function<void(Scene&)>& build) {
  using K = StepLine::Kind;
  // Random settings wait here because the engine that takes them is created only after the set-up
  // lines are read.
  std::vector<int> queued;
  uint64_t seed = 0;
  bool seeded = false;
  for (next_ = 0; next_ < steps_.size(); ++next_) {
    const StepLine& s = steps_[next_];
    if (s.kind == K::Start) break;
    if (s.kind == K::Screen) {
      width_ = static_cast<int>(s.count);
      height_ = static_cast<int>(s.dt);
    }
    if (s.kind == K::Platform) ParsePlatformKind(s.key, &platform_);
    if (s.kind == K::StoreSet) store_.Set(s.key, s.value);
    if (s.kind == K::Seed) {
      seed = static_cast<uint64_t>(s.count);
      seeded = true;
    }
    if (s.kind == K::Queue) queued.insert(queued.end(), s.values.begin(), s.values.end());
  }
  Services services;
  services.store = &store_;
  engine_ = std::make_unique<Engine>(width_, height_, platform_, services);
  // Seed and queue go in before the scene is built, so that draws made while building it are
  // covered too. When several seeds are given, the last one counts.
  if (seeded) engine_->random().Seed(seed);
  for (int v : queued) engine_->random().Queue(v);
  engine_->Begin(build);
  ++next_;
  RunUpToFrame();
}

void Playback::RunUpToFrame() {
  using K = StepLine::Kind;
  // A Frames step ends the loop, but only after `next_` has moved past it, so it is not taken
  // twice. While frames are left, a call does nothing.
  for (; framesLeft_ == 0 && next_ < steps_.size(); ++next_) {
    const StepLine& s = steps_[next_];
    switch (s.kind) {
      case K::Frames:
        framesLeft_ = s.count;
        frameDt_ = s.dt;
        break;
      case K::Input:
        engine_->input().Push(s.event);
        break;
      case K::Queue:
        for (int v : s.values) engine_->random().Queue(v);
        break;
      case K::Seed:
        engine_->random().Seed(static_cast<uint64_t>(s.count));
        break;
      default:
        break;  // set-up lines after the start do nothing, as in the driver
    }
  }
}

bool Playback::Step() {
  if (!engine_) return false;
  RunUpToFrame();
  if (framesLeft_ == 0) return false;
  engine_->Frame(frameDt_);
  --framesLeft_;
  ++framesRun_;
  // Run again after the frame so that commands behind the last frame still take effect, and so
  // `framesLeft_` and `frameDt_` already describe the coming frame.
  RunUpToFrame();
  return true;
}

// Time too short for a frame stays in `owed_` for the next call: 0.6 seconds at 0.25 a frame runs
// two frames and carries 0.1 over. The 1e-9 absorbs rounding in that sum. Frames with a step of 0
// cost nothing and run at once.
bool Playback::Advance(double seconds) {
  owed_ += seconds;
  while (engine_ && !Done()) {
    RunUpToFrame();
    if (framesLeft_ == 0 || frameDt_ > owed_ + 1e-9) break;
    owed_ -= frameDt_;
    Step();
  }
  return !Done();
}

}  // namespace eng
