// Feeds the driver's command reader and commands with scripts, line by line,
// exactly as quintet-sim's main loop does, and checks every answer: one line, and
// that line a JSON object with "ok", and "error" when it failed. A bad line must
// come back as a failure answer; anything else that escapes a command is a fault.
//
// The mutator knows the commands: it writes, replaces and drops whole command
// lines made from the driver's own words, changes single arguments to values at
// the edges of their ranges and adds arguments, beside libFuzzer's own byte
// changes. Every input plays on a running game of its own, made for it and ended
// after it, so that an input alone plays its fault again: one that begins with a
// set-up command or "start" on a session where nothing has run, as the driver
// runs it; any other on a game that its bytes choose among a few starting
// points (the logo, the play screen, the pause screen, the shop, the list of best
// games, a crowded board one drop from a merge and a blast), each made by the
// driver's own commands (kStarts). One input in
// kSlowEvery may also run one slow command (a dump, a push event, a quit).
//
// A crash input plays again with the fuzzer, or as a script: the lines of its
// start, then its own, under `quintet-sim --script` of the sanitizer build.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/json_text.h"
#include "platform/headless/session.h"
#include "platform/headless/words.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

using quintet::sim::Words;

// What one input may run, so that inputs stay quick beside the start of their
// game: at most kMostFrameCommands frame commands of one frame each and
// kMostStepsPerInput steps (a frame costs a step and each fixed step of game time
// in it), enough for a drag and a drop; a dump, a push event (raised on a thread
// of its own) or a quit, as much as dozens of frames, in one input of kSlowEvery,
// chosen by the input's bytes. Only one input in kFrameEvery, also chosen by its
// bytes, may run frame commands, so that the others are commands alone. The
// driver's own limits are far larger.
constexpr double kFixedStep = 0.02;
constexpr double kMostStepsPerInput = 8;
constexpr int kMostFrameCommands = 4;
constexpr unsigned kSlowEvery = 32;
constexpr unsigned kFrameEvery = 2;

// Where an input's game starts when the input does not set it up itself.
const std::vector<std::vector<const char*>> kStarts = {
    {"random seed 1", "start"},
    {"random seed 1", "start", "frame 1.5", "click PlayButton", "frame 1"},
    {"random seed 1", "start", "frame 1.5", "click PlayButton", "frame 1", "click PauseButton",
     "frame 1"},
    {"random seed 1", "start", "frame 1.5", "click buttons/ShopButton", "frame 1"},
    {"store set gamesFinished 1", "store set rank1Game 1", "store set rank1Score 10",
     "store set rank1Value 3", "store set rank1Date 20261230", "random seed 1", "start",
     "frame 1.5", "click buttons/RankButton", "frame 1"},
    // Rows from the bottom: 1 2 1 2 . / 2 1 2 1 . / 4 4 3 3 . / 5 5 6 6 . / 7 7 . . .,
    // a 3 waiting: a drop right of the 3s merges, one right of the 7s (after a
    // bomb or a 7 dealt) blasts, and a few drops fill the board.
    {"store set 0 1",
     "store set 1 2",
     "store set 2 1",
     "store set 3 2",
     "store set 5 2",
     "store set 6 1",
     "store set 7 2",
     "store set 8 1",
     "store set 10 4",
     "store set 11 4",
     "store set 12 3",
     "store set 13 3",
     "store set 15 5",
     "store set 16 5",
     "store set 17 6",
     "store set 18 6",
     "store set 20 7",
     "store set 21 7",
     "store set maxData 7",
     "store set piece 3",
     "store set diamond 500",
     "random seed 1",
     "start",
     "frame 1.5",
     "click PlayButton",
     "frame 1"},
};

// --- the words ----------------------------------------------------------------

using Pool = std::vector<const char*>;
const Pool kIntegers = {"0",
                        "1",
                        "2",
                        "3",
                        "5",
                        "7",
                        "24",
                        "25",
                        "-1",
                        "100",
                        "2147483647",
                        "-2147483648",
                        "2147483648",
                        "9223372036854775807",
                        "-9223372036854775808",
                        "99999999999999999999",
                        "1.5",
                        "1e3",
                        "",
                        "x"};
const Pool kValues = {"0", "1",  "2",  "3",          "4",           "5",         "6",
                      "7", "24", "-1", "2147483647", "-2147483648", "2147483648"};
const Pool kNumbers = {"0",    "0.016", "0.02",  "0.1", "1",   "2",    "60",  "61",
                       "-0.5", "1e-9",  "1e308", "nan", "inf", "3600", "0x10"};
const Pool kCoordinates = {"0",    "540", "320",     "420",     "600",      "800", "1080",
                           "1920", "-1",  "1000000", "1000001", "-1000000", "0.5", "1e300"};
const Pool kControls = {"PlayButton",
                        "PauseButton",
                        "HomeButton",
                        "ReplayButton",
                        "ResumeButton",
                        "MoniterButton",
                        "AdsButton",
                        "DeleteButton",
                        "BoompButton",
                        "DiamondBGButton",
                        "SoundButton",
                        "StoreButton",
                        "buttons/ShopButton",
                        "buttons/RankButton",
                        "shopDialog/CloseButton",
                        "LeaderboardDialog/CloseButton",
                        "Canvas",
                        "/",
                        "a//b",
                        "../x"};
const Pool kKeys = {"back", "enter", "space", "tab", "shift+tab", "left", "right",  "up",
                    "down", "r",     "d",     "b",   "p",         "m",    "escape", "backspace"};
const Pool kPlatforms = {"android", "desktop", "web", "editor-windows", "editor-mac", "ios"};
const Pool kAdKinds = {"banner", "interstitial", "rewarded", "video"};
const Pool kAdEvents = {"reward",
                        "rewarded-loaded",
                        "rewarded-failed",
                        "rewarded-dismissed",
                        "banner-loaded",
                        "banner-failed",
                        "interstitial-loaded",
                        "interstitial-failed",
                        "interstitial-shown",
                        "interstitial-dismissed",
                        "interstitial-all-loaded",
                        "nothing"};
const Pool kAdArgs = {"true",
                      "false",
                      "0000000000000000000000000000B001",
                      "0000000000000000000000000000C001",
                      "0000000000000000000000000000D000",
                      "0000000000000000000000000000D001",
                      "unit",
                      "1"};
const Pool kStoreKeys = {"bestScore", "diamond", "score", "soundOn", "0",
                         "12",        "24",      "25",    "-1",      "key"};
const Pool kOnOff = {"on", "off", "yes"};
const Pool kYesNo = {"yes", "no", "on"};
const Pool kTexts = {"token", "sender", "\xff\xfe", "\"quoted\"", "back\\slash", "\x01"};

// A command line: its words, nullptr where a word is drawn from the next pool;
// up to `more` extra words from the last pool; how often it is made.
struct Form {
  std::vector<const char*> words;
  std::vector<const Pool*> pools;
  int more = 0;
  int weight = 1;
};

// Every command of the driver but "crash", "shot", "replay" and "server", which end
// the process, write files or reach the network; set-up commands are rarer, since each needs a
// session of its own.
const std::vector<Form> kForms = {
    {{"screen", nullptr, nullptr}, {&kIntegers, &kIntegers}},
    {{"platform", nullptr}, {&kPlatforms}},
    {{"store", "set", nullptr, nullptr}, {&kStoreKeys, &kIntegers}},
    {{"store", "clear"}, {}},
    {{"push", "status", nullptr}, {&kIntegers}},
    {{"social", "initialized", nullptr}, {&kYesNo}},
    {{"start"}, {}},
    {{"random", "seed", nullptr}, {&kIntegers}},
    {{"random", "queue", nullptr}, {&kValues}, 15, 2},
    {{"ads", "fill", nullptr, nullptr}, {&kAdKinds, &kOnOff}, 0, 2},
    {{"quit"}, {}},
    {{"frame"}, {}, 0, 4},
    {{"frame", nullptr}, {&kNumbers}, 0, 2},
    {{"frames", nullptr}, {&kIntegers}, 0, 2},
    {{"frames", nullptr, nullptr}, {&kIntegers, &kNumbers}},
    {{"run", nullptr, nullptr}, {&kNumbers, &kNumbers}},
    {{"down", nullptr, nullptr}, {&kCoordinates, &kCoordinates}, 0, 4},
    {{"move", nullptr, nullptr}, {&kCoordinates, &kCoordinates}, 0, 4},
    {{"up", nullptr, nullptr}, {&kCoordinates, &kCoordinates}, 0, 4},
    {{"click", nullptr}, {&kControls}, 0, 6},
    {{"key", nullptr}, {&kKeys}, 0, 2},
    {{"ads", "watch"}, {}, 0, 2},
    {{"ads", "close"}, {}},
    {{"ads", "event", nullptr}, {&kAdEvents, &kAdArgs}, 3, 3},
    {{"push", "token", nullptr}, {&kTexts}},
    {{"push", "message", nullptr}, {&kTexts}},
    {{"state"}, {}},
};
const std::vector<const Pool*> kPools = {&kIntegers,    &kValues,   &kNumbers,
                                         &kCoordinates, &kControls, &kKeys,
                                         &kAdEvents,    &kAdArgs,   &kStoreKeys};

using Rng = std::minstd_rand;

size_t Below(Rng& rng, size_t n) {
  return n ? rng() % n : 0;
}

const char* From(Rng& rng, const Pool& pool) {
  return pool[Below(rng, pool.size())];
}

// A new command line, written into `line`.
void MakeLine(Rng& rng, std::string* line) {
  static const int total = [] {
    int sum = 0;
    for (const Form& f : kForms) sum += f.weight;
    return sum;
  }();
  int pick = static_cast<int>(Below(rng, total));
  const Form* form = &kForms[0];
  for (const Form& f : kForms) {
    form = &f;
    if ((pick -= f.weight) < 0) break;
  }
  line->clear();
  size_t pool = 0;
  for (const char* w : form->words) {
    if (!line->empty()) *line += ' ';
    *line += w ? w : From(rng, *form->pools[std::min(pool++, form->pools.size() - 1)]);
  }
  for (size_t n = Below(rng, form->more + 1); n > 0; --n)
    line->append(" ").append(From(rng, *form->pools.back()));
}

// A word for any argument: from a pool, or a number nobody listed.
std::string AnyWord(Rng& rng) {
  if (rng() % 4) return From(rng, *kPools[Below(rng, kPools.size())]);
  if (rng() % 2) return std::to_string(static_cast<int32_t>(rng() * 2654435761u));
  return std::to_string(static_cast<double>(rng()) / 1e4);
}

// The words as their line, added to `line`.
void Join(const Words& words, std::string* line) {
  for (size_t i = 0; i < words.size(); ++i) {
    if (i > 0) *line += ' ';
    *line += words[i];
  }
}

// The lines of a script, without their ends, as views of its text.
using Lines = std::vector<std::string_view>;

void SplitLines(std::string_view text, Lines* lines) {
  lines->clear();
  size_t start = 0;
  while (start < text.size()) {
    size_t end = std::min(text.find('\n', start), text.size());
    lines->push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

// Writes the lines from `begin` to `end`, each with its end, at `*at`; cut at `last`.
void Store(const std::string_view* begin, const std::string_view* end, uint8_t** at,
           uint8_t* last) {
  for (const std::string_view* line = begin; line != end && *at < last; ++line) {
    size_t n = std::min(line->size(), static_cast<size_t>(last - *at));
    std::memcpy(*at, line->data(), n);
    *at += n;
    if (*at < last) *(*at)++ = '\n';
  }
}

size_t Store(const Lines& lines, uint8_t* data, size_t maxSize) {
  uint8_t* at = data;
  Store(lines.data(), lines.data() + lines.size(), &at, data + maxSize);
  return static_cast<size_t>(at - data);
}

// --- running one script ------------------------------------------------------

bool IsSetUp(const Words& w) {
  return w[0] == "screen" || w[0] == "platform" || w[0] == "store" || w[0] == "social" ||
         (w[0] == "push" && w.size() > 1 && w[1] == "status");
}

struct Budget {
  double steps = 0;
  int frameCommands = 0;  // left to run
  int slow = 0;           // commands left that cost as much as dozens of frames
};

// Whether the line may run within what is left of the input's budget; takes its
// share when it may. A frame costs a step and each fixed step of game time in it.
bool Allowed(const Words& w, Budget* budget) {
  // Nor "server", which would reach out to whatever address an input names.
  if (w[0] == "crash" || w[0] == "shot" || w[0] == "replay" || w[0] == "server") return false;
  auto number = [&](size_t i, double fallback) {
    if (w.size() <= i) return fallback;
    auto v = quintet::sim::ReadNumber(w[i]);
    return v && *v > 0 ? *v : 0.0;  // a bad number fails the command at once
  };
  double frames = 0, dt = 1.0 / 60;
  if (w[0] == "frame") {
    frames = 1;
    dt = number(1, dt);
  } else if (w[0] == "frames") {
    frames = number(1, 0);
    dt = number(2, dt);
  } else if (w[0] == "run") {
    // As the driver counts them: at least one frame, however short the time.
    dt = number(2, dt);
    frames = dt > 0 ? std::max(1.0, std::ceil(number(1, 0) / dt - 1e-6)) : 0;
  }
  double steps = frames * (1 + dt / kFixedStep);
  if (frames > 0 && (budget->frameCommands <= 0 || frames > 1)) return false;
  if (budget->steps + steps > kMostStepsPerInput) return false;
  bool slow =
      w[0] == "state" || w[0] == "quit" || (w[0] == "push" && w.size() > 1 && w[1] != "status");
  if (slow && budget->slow-- <= 0) return false;
  budget->steps += steps;
  budget->frameCommands -= frames > 0;
  return true;
}

std::string Joined(const Words& words) {
  std::string s;
  Join(words, &s);
  return s;
}

quintet::sim::AnswerWriter writer;

void CheckAnswer(const Words& words, const quintet::sim::Json& answer) {
  std::string_view line = writer.Line(answer);
  const char* problem = nullptr;
  auto ok = answer.find("ok");
  auto error = answer.find("error");
  if (line.empty() || line.find('\n') != line.size() - 1) {
    problem = "it is not one line";
  } else if (!quintet::fuzz::JsonText::Is(line)) {
    problem = "it is not JSON";
  } else if (!answer.is_object() || ok == answer.end() || !ok->is_boolean()) {
    problem = "it is not an object with a true or false \"ok\"";
  } else if (!ok->get<bool>() && (error == answer.end() || !error->is_string() ||
                                  error->get_ref<const std::string&>().empty())) {
    problem = "it fails without an error sentence";
  }
  if (!problem) return;
  std::fprintf(stderr, "the answer to \"%s\" is wrong (%s): %.*s\n", Joined(words).c_str(), problem,
               static_cast<int>(line.size()), line.data());
  std::abort();
}

// Runs a command on the session and checks its answer.
void RunChecked(quintet::sim::Session& session, const Words& words) {
  quintet::sim::Json answer;
  try {
    answer = session.Run(words);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "\"%s\" threw past its answer: %s\n", Joined(words).c_str(), e.what());
    std::abort();
  }
  CheckAnswer(words, answer);
}

// Runs the lines the budget allows, frame commands only when `frames`.
void RunScript(quintet::sim::Session& session, std::span<const Words> script, int slow,
               bool frames) {
  Budget budget;
  budget.slow = slow;
  budget.frameCommands = frames ? kMostFrameCommands : 0;
  for (const Words& words : script) {
    if (!Allowed(words, &budget)) continue;
    RunChecked(session, words);
    if (session.QuitRequested()) return;
  }
}

// Plays the lines of a start on the session.
void PlayStart(quintet::sim::Session& session, const std::vector<const char*>& lines) {
  static Words words;
  for (const char* line : lines) {
    quintet::sim::Tokenize(line, &words);
    RunChecked(session, words);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The lines' words, kept from input to input with the room of their strings.
  static std::vector<Words> words;
  size_t count = 0;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  for (size_t start = 0; start < text.size();) {
    size_t end = std::min(text.find('\n', start), text.size());
    if (count == words.size()) words.emplace_back();
    quintet::sim::Tokenize(text.substr(start, end - start), &words[count]);
    if (!words[count].empty()) ++count;
    start = end + 1;
  }
  std::span<const Words> script(words.data(), count);
  uint32_t hash = 2166136261u;
  for (size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
  bool slow = hash % kSlowEvery == 0;
  bool frames = hash / kSlowEvery % kFrameEvery == 0;
  quintet::sim::Session session("");
  if (script.empty() || !(IsSetUp(script[0]) || script[0][0] == "start"))
    PlayStart(session, kStarts[hash / kSlowEvery / kFrameEvery % kStarts.size()]);
  RunScript(session, script, slow ? 1 : 0, frames);
  session.Shutdown();
  return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
  // The mutator runs once for every input: what it needs is kept, not made anew.
  static std::string text, made;
  static Lines lines;
  static Words words;
  Rng rng(seed);
  text.assign(reinterpret_cast<const char*>(data), size);
  SplitLines(text, &lines);
  size_t at = Below(rng, lines.size() + 1);
  switch (rng() % 7) {
    case 0:
      MakeLine(rng, &made);
      lines.insert(lines.begin() + static_cast<long>(at), made);
      break;
    case 1:
      if (at == lines.size()) lines.emplace_back();
      MakeLine(rng, &made);
      lines[at] = made;
      break;
    case 2:
      if (at == lines.size()) return LLVMFuzzerMutate(data, size, maxSize);
      quintet::sim::Tokenize(lines[at], &words);
      if (words.empty()) return LLVMFuzzerMutate(data, size, maxSize);
      words[words.size() > 1 ? 1 + Below(rng, words.size() - 1) : 0] = AnyWord(rng);
      made.clear();
      Join(words, &made);
      lines[at] = made;
      break;
    case 3:
      if (at == lines.size()) return LLVMFuzzerMutate(data, size, maxSize);
      lines.erase(lines.begin() + static_cast<long>(at));
      break;
    case 4:
      if (at == lines.size()) return LLVMFuzzerMutate(data, size, maxSize);
      lines.insert(lines.begin() + static_cast<long>(Below(rng, lines.size() + 1)), lines[at]);
      break;
    case 5:  // one word more: its last word again, or any word
      if (at == lines.size()) return LLVMFuzzerMutate(data, size, maxSize);
      quintet::sim::Tokenize(lines[at], &words);
      if (words.empty()) return LLVMFuzzerMutate(data, size, maxSize);
      words.push_back(rng() % 2 ? words.back() : AnyWord(rng));
      made.clear();
      Join(words, &made);
      lines[at] = made;
      break;
    default:
      return LLVMFuzzerMutate(data, size, maxSize);
  }
  return Store(lines, data, maxSize);
}

// Whole lines of the first script, then whole lines of the second.
extern "C" size_t LLVMFuzzerCustomCrossOver(const uint8_t* data1, size_t size1,
                                            const uint8_t* data2, size_t size2, uint8_t* out,
                                            size_t maxOutSize, unsigned int seed) {
  static Lines a, b;
  Rng rng(seed);
  SplitLines({reinterpret_cast<const char*>(data1), size1}, &a);
  SplitLines({reinterpret_cast<const char*>(data2), size2}, &b);
  size_t keep = Below(rng, a.size() + 1);
  size_t from = Below(rng, b.size() + 1);
  uint8_t* at = out;
  Store(a.data(), a.data() + keep, &at, out + maxOutSize);
  Store(b.data() + from, b.data() + b.size(), &at, out + maxOutSize);
  return static_cast<size_t>(at - out);
}
