// quintet-record-corpus: records the replay corpus of tests/replays again. Each game
// of the list below is played through the built quintet-sim (or, for the bot's games,
// quintet-bot), saved with `replay save` as NAME.replay, then played back from that
// file to write NAME.end.json, the end that the corpus test holds it to.
//
//   build/ci/tests/quintet-record-corpus [--out DIR] [--jobs N] [--list] [PREFIX ...]
//
// With prefixes only the games whose names begin with one are recorded again (for
// a change that means to alter those games: say why in its commit). It warns when
// a saved replay does not play back to the end the live game reached.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "game/board/board_geometry.h"
#include "tests/replays/corpus.h"
#include "tests/sim_harness.h"
#include "tests/support/screen_map.h"

namespace quintet::test::corpus {
namespace {

using Lines = std::vector<std::string>;

struct Game {
  std::string name;
  Lines lines;         // a driver script; empty for a bot game
  long long seed = 0;  // the bot's game
  int diamonds = 0;    // the bot's diamonds at the start
  Lines before;        // a session played first, on a store file that this game continues
};

// The screen of the default 1080 by 1920 window, as every game here uses it.
const View& TheView() {
  static const View view = [] {
    SimRun run = RunSim({"start", "state"});
    nlohmann::json& v = run.last()["view"];
    return View{v["screen"][0], v["screen"][1], v["cameraSize"], v["cameraY"]};
  }();
  return view;
}

Lines operator+(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::string At(const char* command, double wx, double wy) {
  auto [px, py] = Pixel(TheView(), wx, wy);
  char text[96];
  std::snprintf(text, sizeof text, "%s %.2f %.2f", command, px, py);
  return text;
}

const Lines kToPlay = {"start", "frame 1", "click PlayButton", "frames 30"};

Lines Tap() {
  return {At("down", kPieceHome.x, kPieceHome.y), "frame", At("up", kPieceHome.x, kPieceHome.y),
          "frame"};
}

// Drags a level piece from home so that its first numeral lands on `index`; the
// finger is held `hold` frames over the place, and `settle` follows the release.
Lines DropOn(int index, bool twoCells, const std::string& settle = "frames 40") {
  double cx = kFirstCentre + kCellPitch * Column(index) + (twoCells ? kHalfCell : 0);
  double cy = kFirstCentre + kCellPitch * Row(index) - kCellPitch;  // a piece hangs above
  return {At("down", kPieceHome.x, kPieceHome.y),
          "frame",
          At("move", cx, cy),
          "frames 3",
          At("up", cx, cy),
          "frame",
          settle};
}

// A board written as the player sees it, the top row first; '.' or '0' is empty.
Lines Board(const std::string& rowsTopDown) {
  Lines lines;
  int k = 0;
  for (char ch : rowsTopDown) {
    if (ch == ' ' || ch == '\n') continue;
    int index = Index(k % kSide, kSide - 1 - k / kSide);
    if (ch >= '1' && ch <= '9')
      lines.push_back("store set " + std::to_string(index) + " " + std::string(1, ch));
    ++k;
  }
  return lines;
}

// A small generator of its own, so that the games do not depend on the engine's.
struct Dice {
  unsigned long long s;
  int Next(int n) {
    s = s * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<int>((s >> 33) % static_cast<unsigned long long>(n));
  }
};

// One cell up the middle from the bottom, and four chains to the drop on the centre:
// 1s on the left, 2s on the right, 3s below, 4s above. One 1 there merges four times.
const char* const kFourChain =
    "6 5 4 5 6"
    "5 6 4 6 5"
    "1 1 0 2 2"
    "5 6 3 6 5"
    "6 5 3 5 6";

// Three moves to three 7s: a 1 on cell 6 chains to 4, a 3|4 on 17 chains to 7, a
// 6|7 on 18 puts its 7 beside the 7s on 14 and 24.
const char* const kSevens =
    "0 5 5 1 7"
    "3 3 0 0 4"
    "1 0 6 6 7"
    "1 0 3 0 0"
    "2 2 3 0 0";
const Lines kSevensMoves = {"store set diamond 1000", "random queue 10"};

Lines SevensGame(const std::string& end) {
  Lines l = Board(kSevens) + kSevensMoves + kToPlay + DropOn(6, false, "run 4");
  l = l + Lines{"random queue 50 3 4", "click DeleteButton", "frames 30"} +
      DropOn(17, true, "run 4");
  l = l + Lines{"random queue 50 1 7 6 7", "click DeleteButton", "frames 30"};
  return l + DropOn(18, true, end);
}

const char* const kBombBoard =
    "0 0 0 0 3"
    "0 6 7 1 0"
    "5 4 0 5 0"
    "0 1 2 3 0"
    "2 0 0 0 0";

// A full board but for the centre, with no two equal neighbours.
const char* const kNearlyFull =
    "6 2 3 4 5"
    "4 5 6 2 3"
    "2 3 0 5 6"
    "5 6 2 3 4"
    "3 4 5 6 2";

// The chain board: a 1|2 on 11|12 makes the 2 a 3 (with 2s on 6 and 7) and then a 4
// (with 3s on 13 and 17).
const char* const kChainBoard =
    "5 6 5 6 5"
    "6 5 3 5 6"
    "5 0 0 3 5"
    "6 2 2 6 5"
    "5 6 5 6 5";

// Drops by pointer on cells the dice choose, with the frames between them varied.
Lines PointerGame(long long seed, int moves) {
  Dice d{static_cast<unsigned long long>(seed)};
  bool rich = seed % 3 == 0;
  Lines l = Lines{"random seed " + std::to_string(seed)};
  if (rich) l.push_back("store set diamond 600");
  l = l + kToPlay;
  for (int m = 0; m < moves; ++m) {
    if (rich && d.Next(8) == 0)
      l = l + Lines{d.Next(2) ? "click DeleteButton" : "key d", "frames 35"};
    if (rich && d.Next(12) == 0) l = l + Lines{"click BoompButton", "frames 35"};
    if (d.Next(10) == 0)
      l = l + Lines{"click PauseButton", "frames 10", "click ResumeButton", "frames 10"};
    int cell = d.Next(kCellCount);
    bool two = Column(cell) < kSide - 1 && d.Next(2) == 0;
    if (d.Next(5) == 0) l = l + Tap() + Lines{"frames 15"};
    l = l + DropOn(cell, two, "frames " + std::to_string(20 + d.Next(40)));
  }
  return l;
}

// A game played by keys alone: arrows carry the piece, R turns it, Enter drops it,
// now and then Backspace sends it home or Tab walks the ring.
Lines KeyGame(long long seed, int moves) {
  static const char* const kArrows[] = {"left", "right", "up", "down"};
  Dice d{static_cast<unsigned long long>(seed) * 7919};
  Lines l = {"random seed " + std::to_string(seed), "start", "frame 1", "key enter", "frames 30"};
  for (int m = 0; m < moves; ++m) {
    for (int k = d.Next(5); k > 0; --k)
      l = l + Lines{std::string("key ") + kArrows[d.Next(4)], "frame"};
    if (d.Next(3) == 0) l = l + Lines{"key r", "frames " + std::to_string(1 + d.Next(30))};
    if (d.Next(8) == 0) l = l + Lines{"key backspace", "frames 20", "key up", "frame"};
    if (d.Next(10) == 0) l = l + Lines{"key tab", "frame", "key shift+tab", "frame"};
    l = l + Lines{"key enter", "frames " + std::to_string(10 + d.Next(50))};
  }
  return l;
}

std::string Name(const char* family, long long n, int width = 3) {
  char text[64];
  std::snprintf(text, sizeof text, "%s-%0*lld", family, width, n);
  return text;
}

std::vector<Game> Games() {
  std::vector<Game> g;
  auto add = [&g](std::string name, Lines lines) {
    g.push_back({std::move(name), std::move(lines), 0, 0, {}});
  };

  // The bot's games: with diamonds for its bombs and deletes, with none, with plenty.
  for (long long s = 1; s <= 50; ++s) g.push_back({Name("bot-boosters", s), {}, s, 300, {}});
  for (long long s = 1001; s <= 1015; ++s) g.push_back({Name("bot-plain", s, 4), {}, s, 0, {}});
  for (long long s = 2001; s <= 2005; ++s) g.push_back({Name("bot-rich", s, 4), {}, s, 5000, {}});

  // Pointer games with one-cell and two-cell pieces on the cells the dice choose.
  for (long long s = 1; s <= 60; ++s)
    add(Name("pointer", s), PointerGame(s, 12 + static_cast<int>(s % 7) * 3));
  // Key games.
  for (long long s = 1; s <= 40; ++s)
    add(Name("keys", s), KeyGame(s, 10 + static_cast<int>(s % 5) * 4));

  // Chains: four merges from one drop, and the chain of a two-cell piece; each played
  // out and cut at points of the merge animation.
  Lines four = Board(kFourChain) + Lines{"random queue 10 1"} + kToPlay;
  add("chain-four", four + DropOn(12, false, "run 4"));
  for (int f : {1, 2, 4, 8, 15, 25, 40, 60, 90})
    add(Name("chain-four-cut", f), four + DropOn(12, false, "frames " + std::to_string(f)));
  Lines chain = Board(kChainBoard) + Lines{"random queue 50 1 2 1 2"} + kToPlay;
  add("chain-two-cells", chain + DropOn(11, true, "run 3"));
  for (int f : {3, 20, 45})
    add(Name("chain-two-cells-cut", f), chain + DropOn(11, true, "frames " + std::to_string(f)));

  // Explosions: three 7s made by a drop, and a bomb; played out and cut mid-blast.
  add("blast-sevens", SevensGame("run 4"));
  for (int f : {2, 8, 15, 25, 40, 60, 80})
    add(Name("blast-sevens-cut", f), SevensGame("frames " + std::to_string(f)));
  Lines bomb = Board(kBombBoard) + Lines{"store set diamond 100"} + kToPlay +
               Lines{"click BoompButton", "frames 30"};
  add("blast-bomb", bomb + DropOn(12, false, "run 4"));
  for (int f : {1, 5, 12, 20, 35, 60})
    add(Name("blast-bomb-cut", f), bomb + DropOn(12, false, "frames " + std::to_string(f)));
  add("blast-bomb-key", Board(kBombBoard) + Lines{"store set diamond 100"} + kToPlay +
                            Lines{"key b", "frames 30", "key enter", "run 4"});

  // The boosters, their prices, and what happens without the diamonds for them.
  Lines rich = {"random seed 5", "store set diamond 1000"};
  add("booster-delete",
      rich + kToPlay + Lines{"click DeleteButton", "frames 40"} + DropOn(12, false));
  add("booster-delete-thrice", rich + kToPlay +
                                   Lines{"click DeleteButton", "frames 40", "click DeleteButton",
                                         "frames 40", "key d", "frames 40"});
  add("booster-delete-cut", rich + kToPlay + Lines{"click DeleteButton", "frames 4"});
  add("booster-bomb-twice",
      rich + Board(kBombBoard) + kToPlay + Lines{"click BoompButton", "frames 30"} +
          DropOn(12, false, "run 3") + Lines{"key b", "frames 30"} + DropOn(3, false, "run 3"));
  add("booster-bomb-refused",
      rich + kToPlay + Lines{"click BoompButton", "frames 30"} + DropOn(12, false, "run 3"));
  add("booster-not-enough-delete",
      Lines{"random seed 6"} + kToPlay +
          Lines{"click DeleteButton", "frames 10", "click StoreButton", "frames 10",
                "click shopDialog/CloseButton", "frames 20"} +
          DropOn(7, false));
  add("booster-not-enough-bomb", Lines{"random seed 7", "store set diamond 99"} + kToPlay +
                                     Lines{"key b", "frames 10", "key escape", "frames 20"} +
                                     DropOn(7, false));
  add("booster-not-enough-open",
      Lines{"random seed 8"} + kToPlay + Lines{"click BoompButton", "frames 10"});
  add("shop-home",
      Lines{"random seed 9", "start", "frame 1", "click buttons/ShopButton", "frames 20",
            "click shopDialog/CloseButton", "frames 10", "click PlayButton", "frames 30"} +
          DropOn(2, true));
  add("shop-open",
      Lines{"random seed 9", "start", "frame 1", "click buttons/ShopButton", "frames 5"});
  add("video-shop",
      Lines{"random seed 10", "start", "frame 1", "click buttons/ShopButton", "frames 10",
            "click AdsButton", "frames 2", "ads watch", "frames 10", "click shopDialog/CloseButton",
            "frames 10", "click PlayButton", "frames 30"});
  add("video-pause", Lines{"random seed 11"} + kToPlay +
                         Lines{"click PauseButton", "frame", "click AdsButton", "frames 2",
                               "ads watch", "frames 30", "click ResumeButton", "frames 20"} +
                         DropOn(12, false));
  add("video-closed-early", Lines{"random seed 12"} + kToPlay +
                                Lines{"click PauseButton", "frame", "click AdsButton", "frames 2",
                                      "ads close", "frames 30", "click ResumeButton", "frames 20"});
  add("video-showing", Lines{"random seed 13"} + kToPlay +
                           Lines{"click PauseButton", "frame", "click AdsButton", "frames 3"});
  add("video-game-over", Board(kNearlyFull) + Lines{"random queue 10"} + kToPlay +
                             DropOn(12, false, "run 3") +
                             Lines{"click AdsButton", "frames 2", "ads watch", "run 2"});

  // Game over, the diamonds it pays, and new games after it.
  Lines full = Board(kNearlyFull) + Lines{"store set bestScore 40", "random queue 10"} + kToPlay;
  add("game-over", full + DropOn(12, false, "run 4"));
  for (int f : {1, 10, 30, 70})
    add(Name("game-over-cut", f), full + DropOn(12, false, "frames " + std::to_string(f)));
  add("game-over-replay-button", full + DropOn(12, false, "run 3") +
                                     Lines{"random seed 21", "click ReplayButton", "frames 30"} +
                                     DropOn(0, true) + DropOn(12, false));
  add("game-over-home-play", full + DropOn(12, false, "run 3") +
                                 Lines{"click HomeButton", "frames 10", "random seed 22",
                                       "click PlayButton", "frames 30"} +
                                 DropOn(6, false));
  add("game-over-by-chain", Board(kChainBoard) + Lines{"random queue 50 1 2 1 2"} + kToPlay +
                                DropOn(11, true, "run 2") + DropOn(6, false) + DropOn(7, false) +
                                DropOn(13, false) + DropOn(17, false, "run 3"));

  // Games continued from a saved board, score and diamonds.
  const char* const saved[] = {
      "1 2 0 0 3"
      "0 0 4 0 0"
      "2 0 0 1 0"
      "0 5 0 0 2"
      "1 0 3 0 0",
      "6 5 6 5 6"
      "5 0 0 0 5"
      "6 0 2 0 6"
      "5 0 0 0 5"
      "6 5 6 5 6",
      "0 0 0 0 0"
      "0 1 1 0 0"
      "0 0 0 0 0"
      "0 0 2 2 0"
      "3 3 0 4 4"};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j) {
      int seed = 30 + i * 2 + j;
      Lines l = Board(saved[i]) + Lines{"store set score " + std::to_string(50 * (i + 1)),
                                        "store set bestScore 400", "store set diamond 60",
                                        "random seed " + std::to_string(seed)};
      Dice d{static_cast<unsigned long long>(seed)};
      l = l + kToPlay;
      for (int m = 0; m < 8; ++m) l = l + DropOn(d.Next(kCellCount), false, "frames 45");
      add(Name("restart", i * 2 + j + 1), l);
    }
  // Games closed mid-game and started again on the store they left.
  for (int i = 0; i < 4; ++i) {
    Dice d{static_cast<unsigned long long>(70 + i)};
    Lines first = Lines{"random seed " + std::to_string(70 + i), "store set diamond 300"} + kToPlay;
    for (int m = 0; m < 6 + i; ++m)
      first = first + DropOn(d.Next(kCellCount), d.Next(2) == 0 && i % 2, "frames 45");
    Lines second = Lines{"random seed " + std::to_string(80 + i)} + kToPlay;
    for (int m = 0; m < 6; ++m) second = second + DropOn(d.Next(kCellCount), false, "frames 45");
    g.push_back({Name("restart-closed", i + 1), second, 0, 0, first});
  }
  add("restart-home-in-between", Board(saved[0]) + Lines{"random seed 40"} + kToPlay +
                                     DropOn(12, false) +
                                     Lines{"click PauseButton", "frame", "click HomeButton",
                                           "frames 20", "click PlayButton", "frames 30"} +
                                     DropOn(13, false));

  // Pause and resume, by the buttons and by keys, also in the middle of a merge.
  Lines play = Lines{"random seed 50"} + kToPlay;
  add("pause-resume",
      play + Lines{"click PauseButton", "frames 20", "click ResumeButton", "frames 20"} +
          DropOn(12, false));
  add("pause-keys", play +
                        Lines{"key p", "frames 20", "key escape", "frames 20", "key p", "frames 5",
                              "key enter", "frames 20"} +
                        DropOn(12, false));
  add("pause-mid-merge",
      four + DropOn(12, false, "frames 10") +
          Lines{"click PauseButton", "frames 60", "click ResumeButton", "run 3"});
  add("pause-mid-blast", SevensGame("frames 12") + Lines{"click PauseButton", "frames 60",
                                                         "click ResumeButton", "run 3"});
  add("pause-open", play + Lines{"click PauseButton", "frame"});
  add("pause-then-home",
      play + DropOn(12, false) +
          Lines{"click PauseButton", "frames 5", "click HomeButton", "frames 5"});

  // Every screen, left in the middle of what it does.
  add("cut-logo", {"random seed 60", "start", "frames 20"});
  add("cut-home", {"random seed 61", "start", "frames 70"});
  add("cut-play-pressed", {"random seed 62", "start", "frame 1", "click PlayButton", "frames 3"});
  add("cut-drag-held", play + Lines{At("down", kPieceHome.x, kPieceHome.y), "frame",
                                    At("move", 0, -20), "frames 6"});
  add("cut-drag-released-off-board",
      play + Lines{At("down", kPieceHome.x, kPieceHome.y), "frame", At("move", 60, 60), "frames 3",
                   At("up", 60, 60), "frames 4"});
  add("cut-rotate-tap", Lines{"random queue 50"} + kToPlay + Tap() + Lines{"frames 3"});
  add("cut-rotate-key", Lines{"random queue 50"} + kToPlay + Lines{"key r", "frames 2"});
  add("cut-rotate-then-drop", Lines{"random queue 50"} + kToPlay + Tap() + Lines{"frames 20"} +
                                  DropOn(12, false, "frames 5"));
  add("cut-keys-carried", Lines{"random queue 50"} + kToPlay +
                              Lines{"key up", "frame", "key left", "frame", "key up", "frames 2"});
  add("cut-key-drop-refused", Lines{"random queue 50"} + kToPlay +
                                  Lines{"key up", "frame", "key right", "frame", "key right",
                                        "frame", "key right", "frame", "key enter", "frames 4"});
  add("cut-sound-off",
      play + Lines{"click SoundButton", "frames 3", "key m", "frames 3", "key m", "frame"});
  add("cut-leaderboard",
      full + DropOn(12, false, "run 3") +
          Lines{"click HomeButton", "frames 10", "click buttons/RankButton", "frames 5"});
  add("cut-leaderboard-replay",
      full + DropOn(12, false, "run 3") +
          Lines{"click HomeButton", "frames 10", "click buttons/RankButton", "frames 5",
                "click LeaderboardDialog/Entry1", "frames 90"});
  add("cut-back-key", play + Lines{"key back", "frames 3"});
  add("cut-back-key-android", Lines{"platform android"} + play + Lines{"key back", "frames 3"});
  add("cut-narrow-screen",
      Lines{"screen 720 1600"} + play + Lines{"key up", "frame", "key enter", "frames 8"});
  return g;
}

// The fields of a live game's last dump that its replay must reach as well.
const char* const kLive[] = {"state", "board", "score", "best", "diamond", "maxData"};

struct Recorder {
  std::filesystem::path out;
  std::mutex mutex;

  void Say(const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex);
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  }

  // Writes NAME.replay; returns the live game's last dump, or null for a bot game.
  nlohmann::json Replay(const Game& game, const std::filesystem::path& replay, std::string* error) {
    if (game.lines.empty()) {
      std::filesystem::path dir = out / (".bot-" + game.name);
      std::string command = std::string("'") + QUINTET_BOT_PATH +
                            "' --games 1 --jobs 1 --first-seed " + std::to_string(game.seed) +
                            " --diamonds " + std::to_string(game.diamonds) + " --replays '" +
                            dir.string() + "' > /dev/null";
      int status = std::system(command.c_str());
      std::filesystem::path made = dir / ("best-seed-" + std::to_string(game.seed) + ".txt");
      if (status != 0 || !std::filesystem::exists(made))
        *error = "quintet-bot did not write the replay";
      else
        std::filesystem::copy_file(made, replay, std::filesystem::copy_options::overwrite_existing);
      std::filesystem::remove_all(dir);
      return nullptr;
    }
    std::string store;
    if (!game.before.empty()) {
      store = TempPath("store.db");
      SimRun first = RunSim(game.before + Lines{"quit"}, store);
      if (first.exitCode != 0) *error = "the first session did not end: " + first.errorOutput;
    }
    SimRun run = RunSim(game.lines + Lines{"state", "replay save " + replay.string()}, store);
    if (!store.empty()) RemoveTempPath(store);
    for (size_t i = 0; i < game.lines.size() && i < run.answers.size(); ++i)
      if (run.answers[i]["ok"] != true)
        Say("warning: " + game.name + ": \"" + game.lines[i] +
            "\" was refused: " + run.answers[i].dump());
    if (run.answers.size() != game.lines.size() + 2 || run.last()["ok"] != true)
      *error = "the game did not run to its end: " + run.errorOutput;
    return run.answers.size() >= 2 ? run.answers[run.answers.size() - 2] : nlohmann::json();
  }

  void Record(const Game& game) {
    std::filesystem::path replay = out / (game.name + ".replay");
    std::string error;
    nlohmann::json live = Replay(game, replay, &error);
    Json end;
    if (error.empty()) end = Play(QUINTET_SIM_PATH, replay, &error);
    if (!error.empty()) {
      Say("error: " + game.name + ": " + error);
      return;
    }
    std::ofstream(out / (game.name + ".end.json"), std::ios::binary) << EndText(end);
    std::string moved;
    if (!live.is_null())
      for (const char* field : kLive)
        if (Json(live[field]) != end[field]) moved += std::string(" ") + field;
    Say(game.name + ": " + end["state"].get<std::string>() + ", score " +
        std::to_string(end["score"].get<int>()) + ", " + std::to_string(end["frames"].get<long>()) +
        " frames" +
        (moved.empty() ? "" : "; warning: the replay ends elsewhere than the game, in" + moved));
  }
};

int Main(int argc, char** argv) {
  Recorder recorder;
  recorder.out = std::filesystem::path(QUINTET_SOURCE_DIR) / "tests" / "replays";
  int jobs = 8;
  bool list = false;
  std::vector<std::string> prefixes;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--out" && i + 1 < argc)
      recorder.out = argv[++i];
    else if (a == "--jobs" && i + 1 < argc)
      jobs = std::max(1, std::atoi(argv[++i]));
    else if (a == "--list")
      list = true;
    else if (!a.empty() && a[0] == '-') {
      std::fprintf(stderr,
                   "usage: quintet-record-corpus [--out DIR] [--jobs N] [--list] [PREFIX ...]\n");
      return 2;
    } else
      prefixes.push_back(a);
  }
  std::vector<Game> chosen;
  for (Game& g : Games())
    if (prefixes.empty() ||
        std::any_of(prefixes.begin(), prefixes.end(),
                    [&g](const std::string& p) { return g.name.rfind(p, 0) == 0; }))
      chosen.push_back(std::move(g));
  if (list) {
    for (const Game& g : chosen) std::printf("%s\n", g.name.c_str());
    return 0;
  }
  std::filesystem::create_directories(recorder.out);
  TheView();
  std::atomic<size_t> next{0};
  std::vector<std::thread> workers;
  for (int j = 0; j < jobs; ++j)
    workers.emplace_back([&] {
      for (size_t i; (i = next++) < chosen.size();) recorder.Record(chosen[i]);
    });
  for (std::thread& w : workers) w.join();
  std::printf("%zu games recorded in %s\n", chosen.size(), recorder.out.string().c_str());
  return 0;
}

}  // namespace
}  // namespace quintet::test::corpus

int main(int argc, char** argv) {
  return quintet::test::corpus::Main(argc, argv);
}
