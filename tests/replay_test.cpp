// Replays and the device's leaderboard: a game played through the driver, saved as
// a replay and run again on an empty store, ends the same; one input less, and it
// does not. Finished games fill the dialog behind the rank button, whose entries
// play their replays back and return to the list.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "engine/engine.h"
#include "engine/store.h"
#include "game/flow/RunningGame.h"
#include "game/services/Replays.h"
#include "tests/acceptance_script.h"
#include "tests/game_fixture.h"

namespace quintet::test {
namespace {

using acceptance::Cell;
using acceptance::Drop;
using acceptance::Lines;
using acceptance::Store;
using nlohmann::json;
using test::View;

const char* const kCompared[] = {"state", "board",   "mirror",  "score",
                                 "best",  "maxData", "diamond", "piece"};

Lines Plus(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The chain move and four more one-cell drops: the game ends with a score.
Lines ChainGame(const View& v) {
  Lines l = Plus(Store(acceptance::ChainBoard()), {"random queue 50 1 2 1 2"});
  l = Plus(l, acceptance::kToPlay);
  l = Plus(l, Drop(v, Cell(1.5, 2), "run 2"));
  for (auto [x, y] : {std::pair{1, 1}, {2, 1}, {3, 2}, {2, 3}}) l = Plus(l, Drop(v, Cell(x, y)));
  return Plus(l, {"run 1"});
}

// After the chain game, a new game from the replay button: three drops on an
// empty board, drawn from the generator's own numbers.
Lines NewGameAfter(const View& v) {
  Lines l = Plus(ChainGame(v), {"random seed 7", "click ReplayButton", "frame 0.02", "frames 30"});
  for (auto [x, y] : {std::pair{0, 0}, {2, 2}, {4, 4}}) l = Plus(l, Drop(v, Cell(x, y)));
  return l;
}

Lines ReadLines(const std::string& path) {
  Lines lines;
  std::istringstream in(ReadWholeFile(path));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Plays `game` and saves its replay at `path`; returns the game's last dump.
json PlayAndSave(const Lines& game, const std::string& path) {
  SimRun live = RunSim(Plus(game, {"state", "replay save " + path}));
  EXPECT_EQ(live.last()["ok"], true) << live.last();
  return live.answers.size() < 2 ? json() : live.answers[live.answers.size() - 2];
}

json Replayed(const Lines& replay) {
  SimRun run = RunSim(Plus(replay, {"state"}));
  return run.last();
}

TEST(Replay, PlaysTheSameGameOnAnEmptyStoreAndOneInputLessDoesNot) {
  View v = acceptance::ViewOf(1080, 1920);
  struct Case {
    const char* name;
    Lines game;
  } cases[] = {{"a game from the start of the program", ChainGame(v)},
               {"a new game after the replay button", NewGameAfter(v)},
               {"a game played by keys",
                {"random seed 3", "start", "frame 1", "key enter", "frames 30", "key up", "frame",
                 "key up", "frame", "key enter", "frames 60", "key r", "frames 30", "key left",
                 "frame", "key space", "frames 60"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = TempPath("replay.txt");
    json played = PlayAndSave(c.game, path);
    Lines replay = ReadLines(path);
    RemoveTempPath(path);

    json again = Replayed(replay);
    for (const char* field : kCompared) EXPECT_EQ(again[field], played[field]) << field;

    // Without the release (or the key) of the last drop the piece never lands.
    auto up = std::find_if(replay.rbegin(), replay.rend(), [](const std::string& l) {
      return l.rfind("up ", 0) == 0 || l.rfind("key ", 0) == 0;
    });
    ASSERT_NE(up, replay.rend());
    replay.erase(std::next(up).base());
    json changed = Replayed(replay);
    EXPECT_NE(changed["board"], played["board"]);
  }
}

// A watched video pays its diamonds in the replay too, under both readers, and so
// does what they buy; a video closed early pays nothing in either.
TEST(Replay, AVideoPaysInTheReplayAsInTheGame) {
  View v = acceptance::ViewOf(1080, 1920);
  // The pause screen's video, watched or closed, and back to the board.
  auto video = [](const char* end) {
    return Lines{"click PauseButton",  "frame",    "click AdsButton", "frames 2", end, "frames 30",
                 "click ResumeButton", "frames 20"};
  };
  const Lines watch = video("ads watch");
  struct Case {
    const char* name;
    Lines game;
    int diamonds;  // at the end of the game
  } cases[] = {
      {"watched in the shop",
       {"random seed 10", "start", "frame 1", "click buttons/ShopButton", "frames 10",
        "click AdsButton", "frames 2", "ads watch", "frames 10", "click shopDialog/CloseButton",
        "frames 10"},
       20},
      {"closed early", Plus(Plus({"random seed 12"}, acceptance::kToPlay), video("ads close")), 0},
      {"watched in a new game after the replay button", Plus(NewGameAfter(v), watch), 23},
      {"a bomb bought with the reward",
       Plus(Plus({"random queue 50", "store set diamond 80"}, acceptance::kToPlay),
            Plus(watch, Plus({"click BoompButton", "frames 10"}, Drop(v, Cell(2, 2), "run 2")))),
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = TempPath("replay.txt");
    json played = PlayAndSave(c.game, path);
    EXPECT_EQ(played["diamond"], c.diamonds);
    json script = Replayed(ReadLines(path));
    json verdict = RunSimArgs({"--replay", path}, {}).last();
    RemoveTempPath(path);
    EXPECT_EQ(verdict["valid"], true) << verdict;
    for (const char* field : {"state", "board", "score", "best", "maxData", "diamond"}) {
      EXPECT_EQ(script[field], played[field]) << "--script: " << field;
      EXPECT_EQ(verdict[field], played[field]) << "--replay: " << field;
    }
  }
}

TEST(Replay, RecordsDrawsFrameTimesAndInputAsDriverCommands) {
  View v = acceptance::ViewOf(1080, 1920);
  std::string path = TempPath("replay.txt");
  SimRun live = RunSim(Plus(NewGameAfter(v), {"replay save " + path}));
  std::string text = ReadWholeFile(path);
  RemoveTempPath(path);
  // The new game starts on a cleared board, the old one's prices and score gone,
  // from the draw that made its first piece.
  EXPECT_NE(text.find("store set 12 0\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nrun 1.5\nclick PlayButton\nframe 0.02\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("rank1Score"), std::string::npos) << "the list is not part of a game";
  EXPECT_NE(text.find("\nrandom queue "), std::string::npos);
  EXPECT_NE(text.find("\nframes 9\n"), std::string::npos) << "quiet frames are counted";
}

// Two games over one save file: the second, saved with a score of 12 on a board one
// cell short, ends with its first drop.
Lines SecondGame(const View& v) {
  acceptance::Board b = acceptance::Filler();
  b[12] = 0;
  return Plus(Plus(Store(b), {"store set score 12", "random queue 1", "start", "frame 1",
                              "click PlayButton", "frames 30"}),
              Drop(v, Cell(2, 2), "run 2"));
}

TEST(Leaderboard, ListsTwoFinishedGamesAfterARestartAndPlaysTheirReplays) {
  View v = acceptance::ViewOf(1080, 1920);
  std::string store = TempPath("save.db");
  std::string shot = std::filesystem::path(store).parent_path() / "board.png";
  ASSERT_EQ(RunSim(ChainGame(v), store).exitCode, 0);
  acceptance::Script s;
  s.Add(SecondGame(v)).Add({"click HomeButton", "frames 10", "click buttons/RankButton", "frame"});
  s.Dump("list").Add({"shot " + shot, "click LeaderboardDialog/Entry1", "frame"}).Dump("playing");
  s.Add({"click LeaderboardDialog/Replay/FastButton", "frames 100"}).Dump("fast");
  s.Add({"frames 100"}).Dump("back");
  s.Add({"click LeaderboardDialog/CloseButton", "frame", "click PlayButton", "frames 30"});
  s.Dump("home again");
  s.Run(store);

  json& rows = s["list"]["leaderboard"]["rows"];
  EXPECT_EQ(s["list"]["shown"]["LeaderboardDialog"], true);
  ASSERT_EQ(rows.size(), 2u) << rows;
  EXPECT_EQ(rows[0]["score"], 30);
  EXPECT_EQ(rows[0]["value"], 4);
  EXPECT_EQ(rows[0]["newest"], false);
  EXPECT_EQ(rows[1]["score"], 12);
  EXPECT_EQ(rows[1]["newest"], true);
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(store).parent_path() / "replays" /
                                      "game-1.txt"));
  EXPECT_GT(std::filesystem::file_size(shot), 1000u);

  EXPECT_EQ(s["playing"]["leaderboard"]["replay"]["speed"], 1);
  EXPECT_EQ(s["playing"]["shown"]["PlayButton"], false) << "the game under the replay is hidden";
  json& fast = s["fast"]["leaderboard"]["replay"];
  EXPECT_EQ(fast["speed"], 4);
  EXPECT_EQ(fast["state"], "Home_GameOver");
  EXPECT_EQ(fast["score"], 30) << "the replay ends as game 1 did";
  EXPECT_EQ(s["back"]["leaderboard"]["replay"], nullptr);
  EXPECT_EQ(s["back"]["shown"]["LeaderboardDialog"], true);
  EXPECT_EQ(s["back"]["shown"]["PlayButton"], true);

  // The running game was left as it was: its full board starts a new game.
  EXPECT_EQ(s["home again"]["state"], "UserPlay");
  EXPECT_EQ(s["home again"]["best"], 30);
  EXPECT_TRUE(acceptance::AllEmpty(s["home again"]["board"]));
  RemoveTempPath(store);
}

// Entries no game could have written are left out, one error line each; the
// one entry left has lost its replay, and a press on it says so.
TEST(Leaderboard, LeavesOutEntriesOutOfRangeAndSaysWhenAReplayIsGone) {
  struct Entry {
    int game, score, value, date;
  };
  const Entry entries[] = {
      {1, 30, 4, -47483648},  // shown as the date "-4748--36--48"
      {2, 30, 9, 20240102},  {3, -5, 4, 20240102}, {-3, 30, 4, 20240102},
      {4, 30, 4, 20241301},  {5, 20, 3, 20240132}, {6, 12, 3, 20240229},
  };
  Lines lines;
  int rank = 0;
  for (const Entry& e : entries) {
    std::string slot = "store set rank" + std::to_string(++rank);
    for (auto [field, v] :
         {std::pair{"Game", e.game}, {"Score", e.score}, {"Value", e.value}, {"Date", e.date}})
      lines.push_back(slot + field + " " + std::to_string(v));
  }
  lines = Plus(
      lines, {"store set gamesFinished 6", "start", "frame 1", "state", "click buttons/RankButton",
              "frame", "state", "click LeaderboardDialog/Entry1", "frame", "state"});
  SimRun run = RunSim(lines);
  const json& started = run.answers[lines.size() - 7];
  const json& listed = run.answers[lines.size() - 4];
  const json& pressed = run.last();
  EXPECT_EQ(started["errors"].size(), 6u) << started["errors"];
  for (const json& line : started["errors"])
    EXPECT_NE(line.get<std::string>().find("is out of range; it is left out"), std::string::npos)
        << line;
  const json& rows = listed["leaderboard"]["rows"];
  ASSERT_EQ(rows.size(), 1u) << rows;
  EXPECT_EQ(rows[0]["game"], 6);
  EXPECT_EQ(rows[0]["date"], "2024-02-29");
  EXPECT_EQ(listed["leaderboard"]["message"], nullptr);
  EXPECT_EQ(pressed["leaderboard"]["message"], "This game's replay is no longer kept");
  EXPECT_EQ(pressed["announced"], json::array({"This game's replay is no longer kept"}));
  EXPECT_EQ(pressed["leaderboard"]["replay"], nullptr);
}

TEST(Leaderboard, AndroidKeepsItsPlatformLeaderboard) {
  SimRun run = RunSim(
      {"platform android", "start", "frame 1", "click buttons/RankButton", "frame", "state"});
  EXPECT_EQ(run.last()["shown"]["LeaderboardDialog"], false);
}

// Finishes games of the given scores in one run of the program.
void FinishGames(Game& g, const std::vector<int>& scores) {
  for (int score : scores) {
    g.running().replays->NewGame();
    g.Frame();
    g.running().gameData->SetScore(score);
    GameState::SetState(g.running(), EGameState::Home_GameOver);
    g.Frames(2);
    GameState::SetState(g.running(), EGameState::Home_First);
  }
}

TEST(Leaderboard, KeepsTheTenBestAndTheLastWithTheirReplays) {
  eng::MemoryStore store;
  eng::MemoryTextStore texts;
  eng::Services services;
  services.texts = &texts;
  {
    Game g(store, 1080, 1920, eng::PlatformKind::Desktop, services);
    FinishGames(g, {50, 70, 10, 90, 70, 20, 30, 40, 60, 80, 100, 5});
  }
  Game g(store, 1080, 1920, eng::PlatformKind::Desktop, services);
  std::vector<int> games, scores;
  for (const FinishedGame& f : g.running().replays->Best()) {
    games.push_back(f.game);
    scores.push_back(f.score);
  }
  EXPECT_EQ(scores, (std::vector<int>{100, 90, 80, 70, 70, 60, 50, 40, 30, 20}));
  EXPECT_EQ(games, (std::vector<int>{11, 4, 10, 2, 5, 9, 1, 8, 7, 6}))
      << "ties keep the older first";
  EXPECT_EQ(g.running().replays->Last().game, 12);
  for (int game = 1; game <= 12; ++game) {
    bool kept = game != 3;  // game 3 (10) fell off the list; game 12 (5) is the last
    EXPECT_EQ(texts.Get(Replays::TextName(game)).has_value(), kept) << game;
  }
}

// Entries left out shorten the list: a game finished after them leaves no old
// entry listed twice.
TEST(Leaderboard, AGameFinishedAfterEntriesLeftOutListsEachGameOnce) {
  eng::MemoryStore store;
  auto put = [&store](int rank, int game, int score, int value) {
    std::string slot = "rank" + std::to_string(rank);
    store.Set(slot + "Game", game);
    store.Set(slot + "Score", score);
    store.Set(slot + "Value", value);
    store.Set(slot + "Date", 20240102);
  };
  put(1, 1, 50, 4);
  put(2, 2, 40, 0);
  put(3, 3, 35, 8);
  put(4, 4, 30, 4);
  store.Set("gamesFinished", 4);
  {
    Game g(store);
    FinishGames(g, {10});
  }
  Game g(store);
  std::vector<int> games;
  for (const FinishedGame& f : g.running().replays->Best()) games.push_back(f.game);
  EXPECT_EQ(games, (std::vector<int>{1, 4, 5}));
}

}  // namespace
}  // namespace quintet::test
