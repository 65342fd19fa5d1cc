/*
 * Carries out the driver's commands on one game. Run looks the words up in a static table, checks
 * the number of arguments and the phase, then calls the handler through a member pointer. Whether
 * engine_ is set is the phase: set-up commands are refused once it exists, game commands until it
 * does. Start passes the gathered set-up to a new engine, and the frame commands then advance it
 * synchronously, so an answer comes only after its frames have run.
 */
#include "platform/headless/session.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "engine/sqlite/folder_texts.h"
#include "engine/sqlite/sqlite_store.h"
#include "scene/scene.h"

namespace quintet::sim {
namespace {

// Bounds that keep one command from running for hours or overflowing a count.
constexpr double kLongestFrame = 60;      // seconds in one frame
constexpr double kLongestCommand = 3600;  // virtual seconds run by one command
// With a frame time of zero the game time stays zero however many frames run, so this count is
// then the only bound on `frames`.
constexpr long long kMostFrames = 1000000;

}  // namespace

Session::Session(const std::string& storePath) {
  // With no path texts_ stays null, and Start passes that null on to the engine.
  if (storePath.empty()) {
    store_ = std::make_unique<eng::MemoryStore>();
  } else {
    // The members are initialised before this body runs, so a line reported while the file opens
    // finds engine_ null and is kept in storeErrors_.
    store_ = std::make_unique<eng::SqliteStore>(
        storePath, [this](const std::string& line) { StoreError(line); });
    texts_ = std::make_unique<eng::FolderTexts>(eng::FolderTexts::FolderBeside(storePath));
  }
}

void Session::StoreError(const std::string& line) {
  if (engine_) {
    engine_->log().Write(true, line);
  } else {
    storeErrors_.push_back(line);
  }
}

Session::~Session() {
  // The engine goes first: its scene reaches the store and the SDKs; the store may
  // still report a last error line while it closes.
  lookup_.reset();
  // A unique_ptr clears itself before it deletes, so StoreError already sees no engine from here
  // on. Late lines go to storeErrors_, which outlives this body, and reach no log.
  engine_.reset();
  store_.reset();
}

const std::vector<Session::Command>& Session::Commands() {
  using P = Phase;
  // Find takes the first match, and a one-word name matches whatever follows it. So `server` must
  // stay below the `server ...` entries: above them, `server queue` would be taken as the address
  // "queue". The table is built once, which keeps the pointers that Find returns valid.
  static const std::vector<Command> commands = {
      {"screen", "screen W H", P::SetUp, 2, 2, &Session::Screen},
      {"platform", "platform NAME", P::SetUp, 1, 1, &Session::Platform},
      {"store set", "store set KEY VALUE", P::SetUp, 2, 2, &Session::StoreSet},
      {"store clear", "store clear", P::SetUp, 0, 0, &Session::StoreClear},
      {"push status", "push status N", P::SetUp, 1, 1, &Session::PushStatus},
      {"social initialized", "social initialized yes|no", P::SetUp, 1, 1,
       &Session::SocialInitialized},
      {"ads replayed", "ads replayed", P::SetUp, 0, 0, &Session::AdsReplayed},
      {"start", "start", P::SetUp, 0, 0, &Session::Start},
      {"random seed", "random seed N", P::Any, 1, 1, &Session::RandomSeed},
      {"random queue", "random queue V1 V2 ...", P::Any, 1, -1, &Session::RandomQueue},
      {"ads fill", "ads fill banner|interstitial|rewarded on|off", P::Any, 2, 2, &Session::AdsFill},
      {"quit", "quit", P::Any, 0, 0, &Session::Quit},
      {"crash", "crash", P::Any, 0, 0, &Session::Crash},
      {"frame", "frame [DT]", P::Game, 0, 1, &Session::Frame},
      {"frames", "frames N [DT]", P::Game, 1, 2, &Session::Frames},
      {"run", "run SECONDS [DT]", P::Game, 1, 2, &Session::RunFor},
      {"down", "down X Y", P::Game, 2, 2, &Session::Down},
      {"move", "move X Y", P::Game, 2, 2, &Session::Move},
      {"up", "up X Y", P::Game, 2, 2, &Session::Up},
      {"click", "click NAME", P::Game, 1, 1, &Session::Click},
      {"key", "key NAME", P::Game, 1, 1, &Session::Key},
      {"ads watch", "ads watch", P::Game, 0, 0, &Session::AdsWatch},
      {"ads close", "ads close", P::Game, 0, 0, &Session::AdsClose},
      {"ads event", "ads event NAME ARGS...", P::Game, 1, -1, &Session::AdsEvent},
      {"push token", "push token TEXT", P::Game, 1, 1, &Session::PushToken},
      {"push message", "push message SENDER", P::Game, 1, 1, &Session::PushMessage},
      {"shot", "shot PATH [DENSITY]", P::Game, 1, 2, &Session::Shot},
      {"state", "state", P::Game, 0, 0, &Session::State},
      {"replay save", "replay save PATH", P::Game, 1, 1, &Session::ReplaySave},
      {"server queue", "server queue", P::Game, 0, 0, &Session::ServerQueue},
      {"server nickname", "server nickname NAME", P::Game, 1, -1, &Session::ServerNickname},
      {"server wait", "server wait [SECONDS]", P::Any, 0, 1, &Session::ServerWait},
      {"server", "server URL|off", P::Any, 1, 1, &Session::ServerAddress},
  };
  return commands;
}

namespace {

// A command's name as its first word and, in a group, its second.
struct Name {
  std::string_view first, second;
};

// The names of the driver's one table of commands, split once.
template <typename Command>
const std::vector<Name>& NamesOf(const std::vector<Command>& commands) {
  // Filled on the first call and kept for later ones, whatever table they pass, so the function
  // must be given the same table each time. Entry i here belongs to command i there, which Find
  // relies on.
  static const std::vector<Name> names = [&] {
    std::vector<Name> split;
    for (const Command& c : commands) {
      // For "ads fill" the space is at 3, giving "ads" and "fill"; "quit" has none and gets an
      // empty second part.
      size_t space = c.name.find(' ');
      if (space == std::string_view::npos) {
        split.push_back({c.name, {}});
      } else {
        split.push_back({c.name.substr(0, space), c.name.substr(space + 1)});
      }
    }
    return split;
  }();
  return names;
}

}  // namespace

// Needs at least one word, as words[0] is read unchecked. `nameWords` is written only on a match,
// and tells Run how many words to drop before the arguments.
const Session::Command* Session::Find(const Words& words, size_t* nameWords) {
  const std::vector<Name>& names = NamesOf(Commands());
  std::string_view first = words[0];
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i].first != first) continue;
    if (names[i].second.empty()) {
      *nameWords = 1;
      return &Commands()[i];
    }
    if (words.size() > 1 && names[i].second == words[1]) {
      *nameWords = 2;
      return &Commands()[i];
    }
  }
  return nullptr;
}

std::string Session::NoSuchCommand(const Words& words) {
  std::string_view first = words[0];
  std::string subs;
  for (const Name& name : NamesOf(Commands())) {
    if (name.first != first || name.second.empty()) continue;
    // For `ads` alone this gathers "replayed, fill, watch, close, event", in the table's order.
    subs.append(subs.empty() ? "" : ", ").append(name.second);
  }
  if (subs.empty()) return "unknown command " + Quote(first);
  if (words.size() == 1) return Quote(first) + " needs one of: " + subs;
  return Quote(first) + " has no " + Quote(words[1]) + "; it takes one of: " + subs;
}

Json Session::Run(const Words& words) {
  size_t nameWords = 0;
  const Command* c = Find(words, &nameWords);
  if (!c) return Fail(NoSuchCommand(words));
  // A view into `words`, not a copy: a handler must copy what it wants to keep after it returns.
  Args args(words.begin() + static_cast<long>(nameWords), words.end());
  int n = static_cast<int>(args.size());
  if (n < c->minArgs || (c->maxArgs >= 0 && n > c->maxArgs))
    return Fail("wrong number of arguments for " + Quote(c->name) + ": it is written " +
                Quote(c->form));
  // `start` is itself a set-up command, so a second one ends here and gets a message of its own.
  if (c->phase == Phase::SetUp && engine_) {
    if (c->run == &Session::Start) return Fail("the game has already started");
    return Fail(Quote(c->name) + " is a set-up command and only works before start");
  }
  if (c->phase == Phase::Game && !engine_)
    return Fail(Quote(c->name) + " needs a running game; send start first");
  return (this->*c->run)(args);
}

void Session::Shutdown() {
  // A quit in the middle of a move leaves the store as the move found it, as a
  // closed window does.
  if (!engine_ || !engine_->commitsHeld()) store_->Commit();
  // The lookup works on the engine's scene, so it goes first. The store stays open until the
  // destructor.
  lookup_.reset();
  engine_.reset();
}

Json Session::Quit(Args) {
  quit_ = true;
  return Ok();
}

Json Session::Crash(Args) {
  // Like a killed process: no destructor, no shutdown, no commit beyond what the
  // store has already accepted.
  AnswerWriter().Write(stdout, Ok());
  // _exit does not flush the stdio buffers, so without this the answer could be lost.
  std::fflush(stdout);
  std::fflush(stderr);
  _exit(3);
}

Json Session::Start(Args) {
  eng::Services services;
  services.store = store_.get();
  services.audio = &audio_;
  services.texts = texts_.get();
  sdks_.Wire(services);
  engine_ = std::make_unique<eng::Engine>(screenWidth_, screenHeight_, platform_, services);

  eng::Rng& rng = engine_->random();
  // `max` is exclusive: a draw with min 0 and max 5 is reported as wanting 0 to 4.
  rng.onSkipped = [](int value, int min, int max) {
    std::fprintf(stderr, "quintet-sim: the queued value %d was skipped: the draw wanted %d to %d\n",
                 value, min, max - 1);
  };
  // The seed and the queued values go in before Begin, so that draws made while the scene is built
  // already use them. With no seed given, the generator stays as the engine made it.
  if (seed_) rng.Seed(*seed_);
  for (int v : queued_) rng.Queue(v);
  queued_.clear();

  for (const std::string& line : storeErrors_) engine_->log().Write(true, line);
  storeErrors_.clear();
  engine_->Begin(quintet::BuildScene);
  // Made after Begin has been given the scene's builder, and tied to this engine's scene.
  lookup_ = std::make_unique<SceneLookup>(engine_->scene());
  return TimeAnswer();
}

Json Session::TimeAnswer() const {
  Json j = Answer(true, 3);
  j["time"] = engine_->preciseNow();
  j["frame"] = engine_->frameCount();
  return j;
}

void Session::RunFrames(long long count, float dt) {
  for (long long i = 0; i < count; ++i) engine_->Frame(dt);
}

namespace {

// The frame time word at `index`, or a sixtieth of a second when there is none.
// A frame may take no time, as the browser's do when two come in the same
// millisecond; a run must move on.
Read<double> FrameTime(Args a, size_t index, bool zero) {
  // The default skips the range check, which it would pass.
  if (a.size() <= index) return {1.0 / 60.0, {}};
  return NumberIn(a[index], 0, kLongestFrame, zero, "the frame time in seconds");
}

}  // namespace

Json Session::Frame(Args a) {
  Read<double> dt = FrameTime(a, 0, true);
  if (!dt) return Fail(std::move(dt.error));
  RunFrames(1, static_cast<float>(*dt));
  return TimeAnswer();
}

Json Session::Frames(Args a) {
  Read<long long> n = IntegerIn(a[0], 1, kMostFrames, "the number of frames");
  if (!n) return Fail(std::move(n.error));
  Read<double> dt = FrameTime(a, 1, true);
  if (!dt) return Fail(std::move(dt.error));
  // The product is bounded as well as each factor: 60 frames of 60 seconds make 3600 and pass, 61
  // make 3660 and fail.
  if (static_cast<double>(*n) * *dt > kLongestCommand)
    return Fail("one command may run at most " + std::to_string(int(kLongestCommand)) +
                " seconds of game time");
  RunFrames(*n, static_cast<float>(*dt));
  return TimeAnswer();
}

Json Session::RunFor(Args a) {
  Read<double> seconds = NumberIn(a[0], 0, kLongestCommand, false, "the time to run in seconds");
  if (!seconds) return Fail(std::move(seconds.error));
  // Zero is refused here because the frame time is the divisor below.
  Read<double> dt = FrameTime(a, 1, false);
  if (!dt) return Fail(std::move(dt.error));
  // Counted in the script's own decimals, so that "run 1 0.1" is ten frames even
  // though 0.1 has no exact binary form.
  double count = std::max(1.0, std::ceil(*seconds / *dt - 1e-6));
  // Compared as a double, before the cast: a tiny frame time can give a count too large for a long
  // long. The count is rounded up, so "run 1 0.3" takes 4 frames and advances 1.2 seconds.
  if (count > static_cast<double>(kMostFrames))
    return Fail("one command may run at most " + std::to_string(kMostFrames) + " frames");
  RunFrames(static_cast<long long>(count), static_cast<float>(*dt));
  return TimeAnswer();
}

}  // namespace quintet::sim
