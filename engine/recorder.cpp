/*
 * Turns the draws, input and ad events of a running game into script lines. What a frame takes in
 * gathers in frame_; EndFrame moves it to lines_ with the draws ahead of the events and the
 * frame's own line last. Frames that took in nothing are only counted, and FlushRun later writes
 * them as one line. Launch and Retake both lead to Header, which begins the script anew, and draws
 * made while a start is pending wait in leadDraws_ so that they land before `start`.
 */
#include "engine/recorder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "engine/decimal.h"
#include "engine/keys.h"
#include "engine/playback.h"

namespace eng {
namespace {

constexpr float kSixtieth = 1.0f / 60.0f;  // the driver's frame time when none is given

std::string Queue(const std::vector<int>& draws) {
  std::string line = "random queue";
  for (int v : draws) line += " " + std::to_string(v);
  return line;
}

}  // namespace

// The time step is left out only when it equals kSixtieth exactly: 3 frames at 0.5 give `frames 3
// 0.5`, one frame at a sixtieth gives just `frame`.
std::string Recorder::FrameLine(const char* one, const char* many, long count, float dt) {
  std::string line = count == 1 ? one : std::string(many) + " " + std::to_string(count);
  if (dt != kSixtieth) line += " " + ShortestText(dt);
  return line;
}

void Recorder::Header(const std::map<std::string, int>& store, const std::vector<int>& draws,
                      std::optional<uint64_t> seed) {
  // The old take goes, with any quiet run still being counted.
  lines_.clear();
  runCount_ = 0;
  store_ = store;
  if (seed) lines_.push_back("random seed " + std::to_string(*seed));
  lines_.push_back(draws.empty() ? "start" : Queue(draws));
  if (!draws.empty()) lines_.push_back("start");
  ++take_;
}

void Recorder::Launch(int screenWidth, int screenHeight, PlatformKind platform,
                      const std::map<std::string, int>& store) {
  screenWidth_ = screenWidth;
  screenHeight_ = screenHeight;
  platform_ = platform;
  launching_ = true;
  leadDraws_.clear();
  Header(store, {});
}

void Recorder::Launched() {
  launching_ = false;
  // The launch's draws are known only once the scene has started, so their queue goes in at the
  // front, ahead of the `start` that Header wrote.
  if (!leadDraws_.empty()) lines_.insert(lines_.begin(), Queue(leadDraws_));
  leadDraws_.clear();
}

void Recorder::Listen(sdk::Ads& ads) {
  ads_.Listen(ads, [this](std::string line) { frame_.lines.push_back(std::move(line)); });
}

void Recorder::Draw(int value) {
  // With a retake pending, the draws belong to the new game's start, not to the frame that is
  // ending.
  if (launching_ || retake_) {
    leadDraws_.push_back(value);
  } else {
    frame_.draws.push_back(value);
  }
}

void Recorder::Event(const InputEvent& e, bool pointerHeld) {
  using Kind = InputEvent::Kind;
  auto at = [&e](const char* command) {
    std::string line = command;
    line.reserve(32);
    line += ' ';
    AppendShortestText(line, e.x);
    line += ' ';
    AppendShortestText(line, e.y);
    return line;
  };
  switch (e.kind) {
    // The engine follows touch 0 only, and a press while held only moves it; the
    // pointer's place while it is up reaches nothing, so those moves are left out.
    case Kind::PointerDown:
      if (e.pointerId == 0) frame_.lines.push_back(at(pointerHeld ? "move" : "down"));
      break;
    case Kind::PointerMove:
      if (e.pointerId == 0 && pointerHeld) frame_.lines.push_back(at("move"));
      break;
    case Kind::PointerUp:
      if (e.pointerId == 0 && pointerHeld) frame_.lines.push_back(at("up"));
      break;
    case Kind::Click:
      frame_.lines.push_back("click " + e.control);
      break;
    // The game acts on a key when it goes down; `key NAME` presses it for a frame.
    case Kind::KeyDown:
      // A held key that reports down again writes nothing until KeyUp takes it off the list; a
      // KeyTap joins below and never enters it.
      if (std::find(keysDown_.begin(), keysDown_.end(), e.key) != keysDown_.end()) break;
      keysDown_.push_back(e.key);
      [[fallthrough]];
    case Kind::KeyTap:
      frame_.lines.push_back(KeyLine(e.key));
      break;
    case Kind::KeyUp:
      std::erase(keysDown_, e.key);
      break;
    case Kind::Focus:
      frame_.lines.push_back("# the focus went to " + e.control + ", which has no command");
      break;
  }
}

std::string Recorder::KeyLine(int key) {
  if (key == kBackKey) return "key back";
  if (const char* name = KeyName(key)) return std::string("key ") + name;
  return "# key " + std::to_string(key) + " is not in the key map";
}

void Recorder::FlushRun() {
  if (runCount_ > 0) lines_.push_back(FrameLine("frame", "frames", runCount_, runDt_));
  runCount_ = 0;
}

void Recorder::EndFrame(float dt, const KeyValueStore& store) {
  if (retake_) {
    retake_ = false;
    // Taken before Header, whose queue line needs them; the clear makes sure that the moved-from
    // list is empty.
    std::vector<int> draws = std::move(leadDraws_);
    leadDraws_.clear();
    std::map<std::string, int> values = store.All();
    for (const std::string& key : redrawn_) values.erase(key);
    // The exchange uses the seed up, so a later take has one only if its Retake gives it.
    Header(values, draws, std::exchange(seed_, std::nullopt));
    // The events of this frame went to the game that ends here: a fresh start
    // hears what they left, the ads that are ready.
    for (std::string& line : ads_.Held()) lines_.push_back(std::move(line));
    for (std::string& line : lead_) lines_.push_back(std::move(line));
    lead_.clear();
    // Drops all that the frame took in for the game that ended, including draws made before Retake
    // was called.
    frame_ = {};
    lines_.push_back(FrameLine("frame", "frames", 1, dt));
    return;
  }
  if (frame_.lines.empty() && frame_.draws.empty()) {
    // A run has one time step: three quiet frames at a sixtieth, then one at 0.5, become `frames
    // 3` and a new run of one.
    if (runCount_ > 0 && runDt_ != dt) FlushRun();
    runDt_ = dt;
    ++runCount_;
    return;
  }
  // The quiet frames came before this one, so their line must too.
  FlushRun();
  if (!frame_.draws.empty()) lines_.push_back(Queue(frame_.draws));
  for (std::string& line : frame_.lines) lines_.push_back(std::move(line));
  // Most frames of a game take the same time step: its line is made once.
  if (!frameLineMade_ || std::memcmp(&frameLineDt_, &dt, sizeof dt) != 0) {
    // The flag matters for a first step of 0: its bits equal frameLineDt_'s initial value, and
    // without the flag an empty line would be written.
    frameLine_ = FrameLine("frame", "frames", 1, dt);
    frameLineDt_ = dt;
    frameLineMade_ = true;
  }
  lines_.push_back(frameLine_);
  frame_.lines.clear();
  frame_.draws.clear();
}

// Only notes what to do; EndFrame begins the take. A second call in the same frame replaces the
// first, with the draws gathered since.
void Recorder::Retake(std::vector<std::string> lead, std::vector<std::string> redrawn,
                      std::optional<uint64_t> seed) {
  retake_ = true;
  seed_ = seed;
  lead_ = std::move(lead);
  redrawn_ = std::move(redrawn);
  leadDraws_.clear();
}

std::string Recorder::Text() const {
  std::string text = std::string(Playback::kFormatLine) + "\n";
  text += "screen " + std::to_string(screenWidth_) + " " + std::to_string(screenHeight_) + "\n";
  text += std::string("platform ") + PlatformKindName(platform_) + "\n";
  text += std::string(Playback::kReplayedAdsLine) + "\n";
  for (const auto& [key, value] : store_)
    if (!skipKey || !skipKey(key)) text += "store set " + key + " " + std::to_string(value) + "\n";
  for (const std::string& line : lines_) text += line + "\n";
  // Writes the open run without closing it, so the recording can go on counting. The frame in
  // progress is not included.
  if (runCount_ > 0) text += FrameLine("frame", "frames", runCount_, runDt_) + "\n";
  return text;
}

}  // namespace eng
