/*
 * Checks the text of a recorded game and plays it through an engine of its own. Load reads the
 * lines in order and refuses the text at the first one that cannot be played; Begin then applies
 * the lines before the start and builds the engine, and Step or Advance run the frames, taking in
 * the lines between them. Next hands out the lines for all of this, from the kept list or by
 * reading text_ again. With fromSeed_ the game draws from its seed, and the recorded draws are
 * only compared with what it draws. The first difference sets problem_ and ends the playback.
 */
#include "engine/playback.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>

#include "engine/decimal.h"
#include "engine/keys.h"
#include "engine/quote.h"
#include "engine/random.h"

namespace eng {
namespace {

// The first line of the replays written before the format had a version. They
// hold the same commands, so the players' kept games still play.
constexpr std::string_view kFirstFormatLine =
    "# A replay of Quintet: run it with quintet-sim --script FILE";
constexpr std::string_view kFormatStart = "# Quintet replay ";
constexpr double kFarthest = 1e6;  // pixels from the origin, as the driver takes them

bool ToDouble(std::string_view w, double lo, double hi, double* out) {
  return ParseNumber(w, out) && std::isfinite(*out) && *out >= lo && *out <= hi;
}

// The number must take up the whole word, so "12x" is refused, and so is "+5", as from_chars takes
// no plus sign. `out` may have been written even when the answer is false.
bool ToWhole(std::string_view w, long long lo, long long hi, long long* out) {
  auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), *out);
  return ec == std::errc() && end == w.data() + w.size() && !w.empty() && *out >= lo && *out <= hi;
}

// Read as a long long first, so that a value past 32 bits is refused instead of being cut short by
// the cast.
bool ToInt(std::string_view w, int* out) {
  long long v = 0;
  if (!ToWhole(w, INT_MIN, INT_MAX, &v)) return false;
  *out = static_cast<int>(v);
  return true;
}

// The time step word at `index`, or a sixtieth of a second when there is none.
bool FrameTime(const std::vector<std::string_view>& w, size_t index, double* dt) {
  *dt = 1.0 / 60.0;
  // A step of 0 passes here; a caller that divides by the step must refuse it itself.
  return w.size() <= index || ToDouble(w[index], 0, Playback::kLongestFrame, dt);
}

// A control's path below the canvas: names of letters and digits.
bool ControlPath(std::string_view path) {
  // The cast to unsigned char is needed because isalnum is undefined for negative values, which a
  // plain char outside ASCII can have.
  for (char c : path)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '/' && c != '_' && c != '-' &&
        c != '.')
      return false;
  return true;
}

// Splits the line of `text` that begins at `at` into its words, in one pass over
// its characters, and returns where it ends: at its '\n' or the text's end. A
// line longer than `longest` is only measured, and gets no words.
size_t SplitLine(std::string_view text, size_t at, size_t longest,
                 std::vector<std::string_view>* words) {
  words->clear();
  // Counting '\r' as a blank lets lines that end in "\r\n" give the same words as those that end
  // in "\n".
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  size_t i = at;
  while (i < text.size() && text[i] != '\n') {
    if (blank(text[i])) {
      ++i;
      continue;
    }
    size_t from = i;
    while (i < text.size() && text[i] != '\n' && !blank(text[i])) ++i;
    words->push_back(text.substr(from, i - from));
    // Checked after each word, so a huge line stops filling the list early. The end returned is
    // still the true one, which lets the caller measure the line and report its length.
    if (i - at > longest) {
      words->clear();
      return std::min(text.find('\n', i), text.size());
    }
  }
  return i;
}

void Split(std::string_view line, std::vector<std::string_view>* words) {
  SplitLine(line, 0, line.size(), words);
}

// "" when the first line is a format this reader plays, else why not.
std::string CheckFormat(std::string_view first, int* version) {
  if (!first.empty() && first.back() == '\r') first.remove_suffix(1);
  *version = 0;
  if (first == kFirstFormatLine) return "";
  std::string_view expected = Playback::kFormatLine;
  if (first.substr(0, kFormatStart.size()) != kFormatStart)
    return "it is not a replay: a replay's first line is " + Quote(expected, expected.size());
  std::string_view rest = first.substr(kFormatStart.size());
  // The version is what stands between the fixed start and the first colon, compared as text: "2"
  // can match, "02" cannot.
  std::string_view named = rest.substr(0, rest.find(':'));
  for (int v = 1; v <= Playback::kVersion; ++v) {
    *version = v;
    if (named == std::to_string(v)) return "";
  }
  return "it is a replay of version " + Quote(named) + ", and this game plays versions 1 to " +
         std::to_string(Playback::kVersion);
}

}  // namespace

// `w` must hold at least one word, and `s` must be fresh, because queued values and ad arguments
// are appended to it. Only the fields that the line's kind uses are filled. A known command with
// the wrong number of words falls through to the last branch and is refused like an unknown one.
// Returns "" on success, else the reason as the end of a sentence that Load completes.
std::string Playback::Read(const std::vector<std::string_view>& w, StepLine* s) {
  using K = StepLine::Kind;
  std::string_view c = w[0];
  std::string_view second = w.size() > 1 ? w[1] : std::string_view();
  double a = 0, b = 0;
  long long n = 0, m = 0;
  if (c == "screen" && w.size() == 3) {
    s->kind = K::Screen;
    if (!ToWhole(w[1], 1, 16384, &n) || !ToWhole(w[2], 1, 16384, &m))
      return "the screen size is two whole numbers from 1 to 16384";
    // A screen line borrows the general fields: the width goes into count and the height into
    // value, and Begin takes them out the same way.
    s->count = static_cast<long>(n);
    s->value = static_cast<int>(m);
  } else if (c == "platform" && w.size() == 2) {
    s->kind = K::Platform;
    PlatformKind kind;
    s->key = std::string(w[1]);
    if (!ParsePlatformKind(s->key, &kind)) return "the platform is none that the game knows";
  } else if (c == "store" && second == "set" && w.size() == 4) {
    s->kind = K::StoreSet;
    s->key = std::string(w[2]);
    if (!ToInt(w[3], &s->value)) return "the stored value is no 32-bit whole number";
  } else if (c == "random" && second == "seed" && w.size() == 3) {
    s->kind = K::Seed;
    if (!ToWhole(w[2], 0, static_cast<long long>(kMaxSeed), &n))
      return "the seed is no whole number from 0 to " + std::to_string(kMaxSeed);
    s->count = static_cast<long>(n);
  } else if (c == "random" && second == "queue" && w.size() > 2) {
    s->kind = K::Queue;
    for (size_t i = 2; i < w.size(); ++i) {
      int v = 0;
      if (!ToInt(w[i], &v)) return "a queued value is no 32-bit whole number";
      s->values.push_back(v);
    }
  } else if (c == "start" && w.size() == 1) {
    s->kind = K::Start;
  } else if (c == "frame" && w.size() <= 2) {
    s->kind = K::Frames;
    s->count = 1;
    if (!FrameTime(w, 1, &a)) return "the frame time is no number from 0 to 60 seconds";
    s->dt = static_cast<float>(a);
  } else if (c == "frames" && (w.size() == 2 || w.size() == 3)) {
    s->kind = K::Frames;
    if (!ToWhole(w[1], 1, kMostFramesInLine, &n))
      return "the frame count is no whole number from 1 to " + std::to_string(kMostFramesInLine);
    if (!FrameTime(w, 2, &a)) return "the frame time is no number from 0 to 60 seconds";
    // The count and the step can each be in range while their product is not: 100 frames of 60
    // seconds would be 6000 seconds.
    if (static_cast<double>(n) * a > kMostSecondsInLine) return "the frames run more than an hour";
    s->count = static_cast<long>(n);
    s->dt = static_cast<float>(a);
  } else if (c == "run" && (w.size() == 2 || w.size() == 3)) {
    s->kind = K::Frames;
    if (!ToDouble(w[1], 0, kMostSecondsInLine, &a))
      return "the time to run is no number from 0 to 3600 seconds";
    // A step of 0 is refused here because the time is divided by it. The count is rounded up, so
    // 0.05 seconds in steps of 0.02 is 2.5 and gives 3 frames. Taking off 1e-6 first keeps a
    // quotient a hair above a whole number from adding a frame, and a time of 0 still runs one.
    if (!FrameTime(w, 2, &b) || b <= 0)
      return "the frame time is no number above 0 and at most 60 seconds";
    // As the driver counts it, in the script's own decimals.
    double count = std::max(1.0, std::ceil(a / b - 1e-6));
    // Compared while still a double, since a tiny step can give a count that no long holds.
    if (count > static_cast<double>(kMostFramesInLine))
      return "the time runs more than " + std::to_string(kMostFramesInLine) + " frames";
    s->count = static_cast<long>(count);
    s->dt = static_cast<float>(b);
  } else if ((c == "down" || c == "move" || c == "up") && w.size() == 3) {
    s->kind = K::Input;
    s->event.kind = c == "down"   ? InputEvent::Kind::PointerDown
                    : c == "move" ? InputEvent::Kind::PointerMove
                                  : InputEvent::Kind::PointerUp;
    if (!ToDouble(w[1], -kFarthest, kFarthest, &a) || !ToDouble(w[2], -kFarthest, kFarthest, &b))
      return "the pointer's place is no two numbers from -1000000 to 1000000";
    s->event.x = static_cast<float>(a);
    s->event.y = static_cast<float>(b);
  } else if (c == "click" && w.size() == 2) {
    s->kind = K::Input;
    s->event.kind = InputEvent::Kind::Click;
    s->event.control = std::string(w[1]);
    if (!ControlPath(w[1])) return "the control's path is not one of letters, digits and '/'";
  } else if (c == "key" && w.size() == 2) {
    s->kind = K::Input;
    s->event.kind = InputEvent::Kind::KeyTap;
    // "back" is taken beside the key map's own names and gives the same code as kKeyEscape.
    s->event.key = w[1] == "back" ? kBackKey : KeyCode(w[1]);
    if (s->event.key < 0) return "the key is none of the key map";
  } else if (c == "ads" && second == "replayed" && w.size() == 2) {
    s->kind = K::ReplayedAds;
  } else if (c == "ads" && second == "event" && w.size() > 2) {
    s->kind = K::AdEvent;
    s->key = std::string(w[2]);
    for (size_t i = 3; i < w.size(); ++i) s->args.emplace_back(w[i]);
    // Checking the event while reading makes a malformed one fail in Load, before any of the game
    // is played.
    if (std::string problem = sdk::SimAds::CheckEvent(s->key, s->args); !problem.empty())
      return problem;
  } else {
    return "it is no command that a replay holds";
  }
  return "";
}

// Earlier results are cleared first, and text_ and lines_ are filled only at the very end, so a
// refused text leaves both empty. The frame and second totals may then still hold what was counted
// up to the refused line. fromSeed_ must be set before this call, as it decides which seed lines
// are accepted.
std::string Playback::Load(std::string text, const Limits& limits) {
  text_.clear();
  lines_.clear();
  kept_ = false;
  at_ = 0;
  problem_.clear();
  frames_ = 0;
  seconds_ = 0;
  seed_.reset();
  if (text.size() > limits.bytes)
    return "it is " + std::to_string(text.size()) + " bytes, more than the " +
           std::to_string(limits.bytes) + " that a replay may be";
  std::string_view all = text;
  bool started = false;
  std::vector<std::string_view> w;
  std::vector<ReadLine> lines;
  lines.reserve(
      std::min(static_cast<size_t>(std::count(all.begin(), all.end(), '\n')) + 1, kKeptLines));
  bool keep = true;
  StepLine unkept{};
  long sinceFrame = 0;
  // Split by hand: the browser build leaves the stream library out.
  int number = 0;
  for (size_t at = 0; at < all.size();) {
    size_t end = SplitLine(all, at, limits.lineLength, &w);
    std::string_view line = all.substr(at, end - at);
    // Steps over the '\n'. After a last line without one this lands past the end, which ends the
    // loop as well.
    at = end + 1;
    ++number;
    auto where = [number] { return "line " + std::to_string(number) + " of the replay"; };
    // Must come before the words are looked at: an overlong line has none and would otherwise be
    // skipped as if it were blank.
    if (line.size() > limits.lineLength)
      return where() + " is " + std::to_string(line.size()) + " characters long, more than the " +
             std::to_string(limits.lineLength) + " that a line may be";
    if (number == 1)
      if (std::string problem = CheckFormat(line, &version_); !problem.empty()) return problem;
    // The format line starts with '#' too, so once it is checked it is passed over here like a
    // comment.
    if (w.empty() || w[0][0] == '#') continue;
    // Read in its place among the lines kept, or else into a line of its own.
    bool kept = lines.size() < kKeptLines;
    if (kept) {
      // The line's place is kept as an offset and a length, not as a view, because `text` is moved
      // into text_ later and a short string's characters change address in a move.
      lines.push_back(
          {StepLine{}, number, static_cast<size_t>(line.data() - all.data()), line.size()});
    } else {
      keep = false;
      unkept = StepLine{};
    }
    StepLine& s = kept ? lines.back().step : unkept;
    if (std::string what = Read(w, &s); !what.empty())
      return where() + " (" + Quote(line) + ") cannot be played: " + what;
    // Counts the lines since the last frame line that was accepted after the start. Frame lines
    // before the start neither count nor reset the counter.
    if (s.kind != StepLine::Kind::Frames && ++sinceFrame > limits.linesAFrame)
      return where() + " is one of more than " + std::to_string(limits.linesAFrame) +
             " lines before a frame, more than any frame takes in";
    bool ads = s.kind == StepLine::Kind::ReplayedAds || s.kind == StepLine::Kind::AdEvent;
    if (ads && version_ < 2)
      return where() + " (" + Quote(line) + ") cannot be played: a replay of version " +
             std::to_string(version_) + " holds no ad events";
    if (s.kind == StepLine::Kind::AdEvent && !started)
      return where() + " (" + Quote(line) + ") cannot be played: an ad event comes after the start";
    if (s.kind == StepLine::Kind::Seed && started && fromSeed_)
      return where() + " (" + Quote(line) + ") cannot be played: the draws are seeded again " +
             "after the start";
    if (s.kind == StepLine::Kind::Start) started = true;
    // A later seed line before the start replaces an earlier one, so Begin seeds with the last.
    if (s.kind == StepLine::Kind::Seed && !started) seed_ = static_cast<uint64_t>(s.count);
    long count = s.count;
    float dt = s.dt;
    bool frames = s.kind == StepLine::Kind::Frames;
    // Before the start there is no game to run a frame of: the driver refuses
    // those lines, and the game leaves them out.
    if (!frames || !started) continue;
    // Written as a subtraction so that the sum, which could overflow, is never formed. With a
    // limit of 1000 and 990 frames counted, a line of 20 is refused because 20 > 10.
    if (count > limits.frames - frames_)
      return where() + " takes the replay past " + std::to_string(limits.frames) +
             " frames, more than any game";
    sinceFrame = 0;
    frames_ += count;
    seconds_ += static_cast<double>(count) * dt;
    if (seconds_ > limits.seconds)
      return where() + " takes the replay past " + std::to_string(std::lround(limits.seconds)) +
             " seconds, more than any game";
  }
  if (number == 0) return "it is empty";
  if (!started) return "it never starts the game";
  if (fromSeed_ && !seed_) return "it sets no seed before its start, and its game draws from one";
  // From here on `all` and the words in `w` must not be used, since they point into the text that
  // is moved away. The parsed lines are kept only if all of them fitted within kKeptLines;
  // otherwise Next parses text_ again as it goes.
  text_ = std::move(text);
  kept_ = keep;
  if (kept_) lines_ = std::move(lines);
  return "";
}

// Gives the next command, or nullptr at the end, and sets line_ and current_ to it for the message
// that Refuse builds. When the lines are not kept, the answer points to reread_, which the next
// call overwrites, so a caller must be done with one line before asking for another.
const Playback::StepLine* Playback::Next() {
  if (kept_) {
    if (at_ >= lines_.size()) return nullptr;
    const ReadLine& l = lines_[at_++];
    line_ = l.number;
    current_ = std::string_view(text_).substr(l.from, l.length);
    return &l.step;
  }
  std::string_view all = text_;
  while (at_ < all.size()) {
    size_t end = std::min(all.find('\n', at_), all.size());
    std::string_view line = all.substr(at_, end - at_);
    at_ = end + 1;
    ++line_;
    current_ = line;
    Split(line, &words_);
    if (words_.empty() || words_[0][0] == '#') continue;
    // A fresh step is needed because Read appends to its lists, and the last line's values would
    // otherwise stay in front.
    reread_ = StepLine{};
    Read(words_, &reread_);  // every line was read once in Load
    return &reread_;
  }
  at_ = all.size();
  return nullptr;
}

// Call it after a Load that succeeded. It goes back to the first line and builds a new engine, so
// it can also start the same replay over.
void Playback::Begin(const Function<void(Scene&)>& build) {
  using K = StepLine::Kind;
  std::vector<int> queued;
  at_ = 0;
  line_ = 0;
  // The loop also uses up the start line, so RunUpToFrame later goes on with the line after it.
  // Frames and input before the start have no effect.
  for (const StepLine* s; (s = Next()) && s->kind != K::Start;) {
    if (s->kind == K::Screen) {
      width_ = static_cast<int>(s->count);
      height_ = s->value;
    }
    if (s->kind == K::Platform) ParsePlatformKind(s->key, &platform_);
    if (s->kind == K::StoreSet) store_.Set(s->key, s->value);
    if (s->kind == K::Queue) queued.insert(queued.end(), s->values.begin(), s->values.end());
  }
  engine_.reset();  // before the ads it reaches
  ads_ = std::make_unique<sdk::SimAds>();
  ads_->SetReplayed(true);
  Services services;
  services.store = &store_;
  services.ads = ads_.get();
  // The plain pointer stays good because ads_ is replaced only after the engine that holds this
  // function is gone.
  services.deliverSdkEvents = [ads = ads_.get()] { ads->Deliver(); };
  services.unwatched = unwatched_;
  engine_ = std::make_unique<Engine>(width_, height_, platform_, services);
  // Seeding and the draw hook come before the engine's Begin, so that draws made while the scene
  // is built are seeded and compared too.
  if (seed_) engine_->random().Seed(*seed_);
  if (fromSeed_) {
    expected_.assign(queued.begin(), queued.end());
    // A hook that is already set is kept and called first, so whatever listens to the draws still
    // hears them.
    Function<void(int)> recorded = engine_->random().onDraw;
    engine_->random().onDraw = [this, recorded](int value) {
      if (recorded) recorded(value);
      Drawn(value);
    };
  } else {
    for (int v : queued) engine_->random().Queue(v);
  }
  engine_->Begin(build);
  CheckDrawsMade("the start");
  RunUpToFrame();
}

// Takes the recorded draws in order. With 3 and 5 recorded, a draw of 3 is matched and removed,
// and a following 4 is refused against the 5. After the first difference further draws are
// ignored, so the message names the one where the games parted.
void Playback::Drawn(int value) {
  if (!problem_.empty()) return;
  if (expected_.empty()) {
    Refuse("the game draws " + std::to_string(value) + " here, and the replay recorded no draw");
  } else if (expected_.front() != value) {
    Refuse("the game draws " + std::to_string(value) + " here, and the replay recorded " +
           std::to_string(expected_.front()));
  } else {
    expected_.pop_front();
  }
}

// Draws left over mean that the game drew less than it did when recorded. The check runs after
// each single frame, so all draws recorded ahead of a line of several frames must be made in the
// first of them.
void Playback::CheckDrawsMade(const char* where) {
  if (!fromSeed_ || !problem_.empty() || expected_.empty()) return;
  Refuse("the replay recorded " + std::to_string(expected_.size()) + " draws more than " + where +
         " made, the first " + std::to_string(expected_.front()));
}

// The line named is the last one Next gave, which during a frame is the line that asked for it.
// Moving at_ and clearing framesLeft_ leaves nothing more to play.
void Playback::Refuse(const std::string& why) {
  problem_ = "line " + std::to_string(line_) + " of the replay (" + Quote(current_) +
             ") cannot be played: " + why;
  at_ = LastPlace();
  framesLeft_ = 0;
}

// Takes in lines until one asks for frames, the lines end or a problem stops it. While frames are
// still left it does nothing, so calling it again is harmless. Input lines are pushed at once and
// wait in the queue for the next frame.
void Playback::RunUpToFrame() {
  using K = StepLine::Kind;
  const StepLine* next;
  while (framesLeft_ == 0 && problem_.empty() && (next = Next())) {
    const StepLine& s = *next;
    switch (s.kind) {
      case K::Frames:
        framesLeft_ = s.count;
        frameDt_ = s.dt;
        break;
      case K::Input:
        engine_->input().Push(s.event);
        break;
      case K::Queue:
        // With a seed the values are what the game is expected to draw; without one they are fed
        // to it as its draws.
        for (int v : s.values)
          if (fromSeed_)
            expected_.push_back(v);
          else
            engine_->random().Queue(v);
        break;
      case K::Seed:
        engine_->random().Seed(static_cast<uint64_t>(s.count));
        break;
      case K::AdEvent:
        if (std::string problem = ads_->Inject(s.key, s.args); !problem.empty()) Refuse(problem);
        break;
      default:
        break;  // set-up lines after the start do nothing, as in the driver
    }
  }
}

// Runs one frame, and returns false when there is none to run or when the frame departed from the
// recording.
bool Playback::Step() {
  if (!engine_) return false;
  RunUpToFrame();
  if (framesLeft_ == 0) return false;
  engine_->Frame(frameDt_);
  ++framesRun_;
  // Has to come before the next lines are read, as those add the draws of the following frame to
  // expected_.
  CheckDrawsMade("the frame");
  // Refuse has already set framesLeft_ to 0, so the decrement below would take it to -1.
  if (!problem_.empty()) return false;  // stopped within the frame
  --framesLeft_;
  // Reading ahead means that framesLeft_ is 0 on return only when no frame is left, and that a bad
  // ad event shows up now rather than at the next call.
  RunUpToFrame();
  return true;
}

// Time is saved up in owed_ and spent in whole frames. With steps of 0.02, a call with 0.05 runs
// two frames and keeps 0.01, and a further 0.01 then pays for a third. The 1e-9 keeps rounding in
// these sums from holding back a frame that is due.
bool Playback::Advance(double seconds, long most) {
  owed_ += seconds;
  for (long run = 0; engine_ && !Done(); ++run) {
    RunUpToFrame();
    if (framesLeft_ == 0 || frameDt_ > owed_ + 1e-9) break;
    // Reached only when another frame is due after `most` have run. The debt is dropped, so a slow
    // machine plays the replay slower instead of falling further behind with each call. This also
    // bounds frames with a step of 0, which are due whatever is owed.
    if (run == most) {
      owed_ = 0;
      break;
    }
    owed_ -= frameDt_;
    Step();
  }
  return !Done();
}

}  // namespace eng
