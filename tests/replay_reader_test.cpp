// Replays from anyone: files that are no replay, or a replay made to hang, crash
// or write, played by `quintet-sim --replay` and by the desktop's leaderboard.
// Each ends at once with one readable error line (or plays, when it is a replay),
// and no file is written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/engine.h"
#include "engine/playback.h"
#include "engine/store.h"
#include "game/flow/RunningGame.h"
#include "game/services/Replays.h"
#include "platform/headless/replay_verdict.h"
#include "tests/game_fixture.h"
#include "tests/sim_harness.h"
#include "tests/support/hostile_replays.h"

namespace quintet::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

void Plant(const Hostile& c, const std::string& path) {
  switch (c.kind) {
    case Kind::Fifo:
      ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
      break;
    case Kind::DevZero:
      fs::create_symlink("/dev/zero", path);
      break;
    case Kind::Huge: {
      std::ofstream out(path, std::ios::binary);
      out << kFirst << "start\n";
      std::string block = Repeat("frame 0.1\n", 100000);
      for (int i = 0; i < 200; ++i) out << block;
      break;
    }
    case Kind::Text:
      std::ofstream(path, std::ios::binary) << c.text;
      break;
  }
}

std::set<std::string> Files(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    std::string name = e.path().filename().string();
    if (name.rfind("save.db", 0) != 0) names.insert(e.path().string());
  }
  return names;
}

// One line that shows no control character raw, and says what it was to say.
void ExpectClearLine(const std::string& line, const char* says) {
  EXPECT_NE(line.find(says), std::string::npos) << line;
  for (unsigned char c : line) EXPECT_GE(c, 0x20) << line;
}

// Plants each case where the player runs it, runs it, and checks the answer.
template <typename Play>
void ForEachCase(const char* file, Play play) {
  std::string store = TempPath("save.db");
  std::string folder = fs::path(store).parent_path().string();
  fs::create_directories(folder + "/replays");
  std::string written = folder + "/written.txt";
  for (const Hostile& c : HostileReplays(written)) {
    SCOPED_TRACE(c.name);
    std::string path = folder + "/replays/" + file;
    fs::remove(path);
    Plant(c, path);
    std::set<std::string> before = Files(folder);
    auto began = std::chrono::steady_clock::now();
    play(c, store, path);
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(10));
    EXPECT_EQ(Files(folder), before) << "a file was written";
    fs::remove(path);
  }
  RemoveTempPath(store);
}

TEST(ReplayReader, RefusesWhatIsNoReplayInOneLineAndWritesNothing) {
  ForEachCase("replay.txt", [](const Hostile& c, const std::string&, const std::string& path) {
    SimRun run = RunSimArgs({"--replay", path}, {}, 30);
    ASSERT_EQ(run.answers.size(), 1u) << run.errorOutput;
    json& verdict = run.last();
    EXPECT_EQ(run.exitCode, c.error ? 1 : 0) << run.errorOutput;
    EXPECT_EQ(verdict["valid"], !c.error) << verdict;
    if (c.error) {
      ExpectClearLine(verdict["error"].get<std::string>(), c.error);
    } else {
      EXPECT_EQ(verdict["state"], "UserPlay") << verdict;
      EXPECT_EQ(verdict["frames"], 120);
    }
  });
}

// A folder of them, verified in one process on threads: each file gets the line
// that --replay gives it, in the names' order, however long the others take; the
// sum counts the refused, and nothing is written.
TEST(ReplayReader, AFolderOfThemGetsALineForEachAndWritesNothing) {
  std::string base = TempPath("x");
  std::string top = fs::path(base).parent_path().string(), folder = top + "/replays";
  fs::create_directories(folder);
  std::string written = top + "/written.txt";
  std::vector<Hostile> cases = HostileReplays(written);
  std::vector<std::string> names;
  for (size_t i = 0; i < cases.size(); ++i) {
    names.push_back((i < 10 ? "0" : "") + std::to_string(i) + ".replay");
    Plant(cases[i], folder + "/" + names.back());
  }
  std::ofstream(folder + "/notes.txt") << "not a replay, not read";
  std::set<std::string> before = Files(top);
  auto began = std::chrono::steady_clock::now();
  SimRun run = RunSimArgs({"--replays", folder, "--jobs", "4"}, {}, 60);
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(20));
  EXPECT_EQ(Files(top), before) << "a file was written";
  EXPECT_EQ(run.exitCode, 1) << run.errorOutput;
  ASSERT_EQ(run.answers.size(), cases.size() + 1) << run.errorOutput;
  long refused = 0;
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    json& verdict = run.answers[i];
    EXPECT_EQ(verdict["file"], names[i]);
    EXPECT_EQ(verdict["valid"], !cases[i].error) << verdict;
    if (cases[i].error) {
      ++refused;
      ExpectClearLine(verdict["error"].get<std::string>(), cases[i].error);
    }
  }
  json& sum = run.last();
  EXPECT_EQ(sum["ok"], false);
  EXPECT_EQ(sum["files"], cases.size());
  EXPECT_EQ(sum["refused"], refused);
  EXPECT_EQ(sum["valid"], static_cast<long>(cases.size()) - refused);
  ExpectClearLine(sum["error"].get<std::string>(), "of the");
  RemoveTempPath(base);
}

// What --replays takes, and what it refuses before it plays anything.
TEST(ReplayReader, AFolderIsVerifiedOnlyWithOptionsThatFit) {
  std::string base = TempPath("x");
  std::string folder = fs::path(base).parent_path().string();
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* says;  // on standard error; null when it runs
  } cases[] = {
      {{"--replays", folder}, 0, nullptr},
      {{"--replays", folder + "/none"}, 2, "cannot read the folder"},
      {{"--replays", folder, "--jobs", "0"}, 2, "--jobs takes a whole number"},
      {{"--replays", folder, "--jobs", "257"}, 2, "--jobs takes a whole number"},
      {{"--replays", folder, "--jobs", "2x"}, 2, "--jobs takes a whole number"},
      {{"--jobs", "2"}, 2, "--jobs goes with --replays"},
      {{"--replays", folder, "--store", folder + "/s.db"}, 2, "no other option"},
      {{"--replay", folder + "/a.replay", "--jobs", "2"}, 2, "no other option"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    SimRun run = RunSimArgs(c.args, {}, 30);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.errorOutput;
    if (c.says) {
      EXPECT_TRUE(run.answers.empty());
      ExpectClearLine(run.errorOutput.substr(0, run.errorOutput.find('\n')), c.says);
    } else {
      ASSERT_EQ(run.answers.size(), 1u);
      EXPECT_EQ(run.last()["files"], 0);
      EXPECT_EQ(run.last()["ok"], true);
    }
  }
  RemoveTempPath(base);
}

// Scripts are read the same way: what is no file is refused at once, and a line
// without an end is answered without being taken whole.
TEST(ReplayReader, TheDriverRefusesAScriptThatIsNoFileAndALineWithoutEnd) {
  std::string folder = fs::path(TempPath("script")).parent_path().string();
  for (const Hostile& c : HostileReplays("")) {
    if (c.kind == Kind::Text) continue;
    SCOPED_TRACE(c.name);
    std::string path = folder + "/script.txt";
    Plant(c, path);
    auto began = std::chrono::steady_clock::now();
    SimRun run = RunSimArgs({"--script", path}, {}, 30);
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(10));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.answers.empty());
    ExpectClearLine(run.errorOutput.substr(0, run.errorOutput.find('\n')), c.error);
    fs::remove(path);
  }
  RemoveTempPath(folder + "/script");

  SimRun run = RunSimArgs({}, {std::string(3 << 20, 'x'), "start"}, 30);
  ASSERT_EQ(run.answers.size(), 2u);
  EXPECT_EQ(run.answers[0]["ok"], false);
  EXPECT_EQ(run.last()["ok"], true);
}

// The store's list holds one game, whose replay the case is.
const std::vector<std::string> kListed = {"store set gamesFinished 1", "store set rank1Game 1",
                                          "store set rank1Score 10", "store set rank1Value 3",
                                          "store set rank1Date 20261230"};

std::vector<std::string> PressTheEntry(std::vector<std::string> then) {
  std::vector<std::string> lines = kListed;
  for (const char* l : {"start", "run 1.5", "click buttons/RankButton", "frame", "state",
                        "click LeaderboardDialog/Entry1", "frame"})
    lines.push_back(l);
  lines.insert(lines.end(), then.begin(), then.end());
  return lines;
}

TEST(ReplayReader, TheDesktopLeaderboardSaysWhyAReplayCannotBePlayed) {
  ForEachCase("game-1.txt", [](const Hostile& c, const std::string& store, const std::string&) {
    SimRun run = RunSimArgs({"--store", store}, PressTheEntry({"frames 3", "state"}), 30);
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    json& seen = run.last();
    if (c.error) {
      EXPECT_EQ(seen["leaderboard"]["replay"], nullptr);
      EXPECT_TRUE(seen["leaderboard"]["message"].is_string()) << "the player is not told";
      ASSERT_EQ(seen["errors"].size(), 1u) << seen["errors"];
      ExpectClearLine(seen["errors"][0].get<std::string>(), c.error);
    } else {
      EXPECT_EQ(seen["errors"], json::array());
      EXPECT_NE(seen["leaderboard"]["replay"], nullptr);
    }
  });
}

// A replay within the limits that stays long on a screen without the board, or
// runs frames that take no time: the game still runs its frames, a bounded share
// of the replay in each, and the stop button ends the replay at once.
TEST(ReplayReader, TheLeaderboardPlaysALongReplayASliceAFrame) {
  const std::string zero = Repeat("frames 1000000 0\n", 3);
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {{"on the home screen", kFirst + "start\n" + zero},
               {"on the board", kFirst + "start\nrun 1.5\nclick PlayButton\n" + zero}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string store = TempPath("save.db");
    fs::create_directories(fs::path(store).parent_path() / "replays");
    std::ofstream(fs::path(store).parent_path() / "replays" / "game-1.txt") << c.text;
    SimRun run =
        RunSimArgs({"--store", store},
                   PressTheEntry({"state", "frame", "state",
                                  "click LeaderboardDialog/Replay/StopButton", "frame", "state"}),
                   30);
    ASSERT_GE(run.answers.size(), 6u) << run.errorOutput;
    json& first = run.answers[run.answers.size() - 6];
    json& second = run.answers[run.answers.size() - 4];
    ASSERT_NE(first["leaderboard"]["replay"], nullptr) << first["errors"];
    long a = first["leaderboard"]["replay"]["frame"], b = second["leaderboard"]["replay"]["frame"];
    EXPECT_LT(a, 10000);
    EXPECT_GT(b, a) << "the replay stopped moving";
    EXPECT_LT(b - a, 10000);
    EXPECT_EQ(run.last()["leaderboard"]["replay"], nullptr);
    EXPECT_EQ(run.last()["shown"]["LeaderboardDialog"], true);
    RemoveTempPath(store);
  }
}

// A store whose count of games is at its largest, from a damaged save: the next
// game is numbered so that every game is still listed.
TEST(ReplayReader, AGameFinishedAfterTheLargestCountKeepsTheListWhole) {
  eng::MemoryStore store;
  eng::MemoryTextStore texts;
  eng::Services services;
  services.texts = &texts;
  store.Set("gamesFinished", INT_MAX);
  for (int game : {1, 2}) {
    std::string slot = "rank" + std::to_string(game);
    store.Set(slot + "Game", game);
    store.Set(slot + "Score", 60 - 10 * game);
    store.Set(slot + "Value", 4);
    store.Set(slot + "Date", 20261230);
  }
  Game g(store, 1080, 1920, eng::PlatformKind::Desktop, services);
  g.running().replays->NewGame();
  g.Frame();
  g.running().gameData->SetScore(90);
  GameState::SetState(g.running(), EGameState::Home_GameOver);
  g.Frames(2);
  std::vector<int> games;
  for (const FinishedGame& f : g.running().replays->Best()) games.push_back(f.game);
  ASSERT_EQ(games.size(), 3u);
  EXPECT_GT(games[0], 0);
  EXPECT_NE(games[0], 1);
  EXPECT_NE(games[0], 2);
  EXPECT_EQ(g.running().replays->Last().game, games[0]);
  EXPECT_TRUE(texts.Get(Replays::TextName(games[0])).has_value());
}

// A replay of more commands than the reader keeps read plays its lines as it
// reads them again: the game ends as when the same frames come in one line.
TEST(ReplayReader, AReplayOfManyLinesPlaysAsOneOfFewLines) {
  const std::string game = kFirst + "start\nrun 1.5\nclick PlayButton\ndown 540 321.6\n";
  quintet::sim::Json few =
      quintet::sim::VerifyReplayText(game + "frames 60000 0.05\nup 288 552\nframe 0.1\n", "few");
  quintet::sim::Json many = quintet::sim::VerifyReplayText(
      game + Repeat("frame 0.05\n", 60000) + "up 288 552\nframe 0.1\n", "many");
  ASSERT_EQ(few["valid"], true) << few.dump();
  EXPECT_EQ(few["frames"], 60091);
  few.erase("name");
  many.erase("name");
  EXPECT_EQ(many, few);
}

}  // namespace
}  // namespace quintet::test
