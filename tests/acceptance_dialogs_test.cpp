// Acceptance tests of what lies over the game and of the controls that act on it,
// through the real driver: Escape closes one layer at a time and P pauses and
// resumes, neither pausing a finished game; the pause screen's replay asks before
// it throws a scored game away; R presses made during a turn are kept; the
// not-enough hint says what is missing; a bomb's preview shows its block and marks
// what it would clear.
#include <string>
#include <utility>
#include <vector>

#include "tests/acceptance_script.h"

namespace quintet::test::acceptance {
namespace {

// A game that ends with its first drop: a one-cell piece into the only free cell.
const Lines kToGameOver = [] {
  // The lambda runs once, when the constant is set up. "key up" brings the one-cell piece from its
  // home to the middle cell, 12, "key enter" drops it there, and "run 3" gives the game-over
  // screen time to come up.
  Lines l = Store(NearlyFull());
  for (const std::string& line : Lines{"random queue 1", "start", "frame 1", "click PlayButton",
                                       "frames 30", "key up", "key enter", "run 3"})
    l.push_back(line);
  return l;
}();

// Lists the indices that are true in ascending order, so the result compares directly with a
// literal list of cells.
std::vector<int> Marked(json& cells) {
  std::vector<int> marked;
  for (size_t i = 0; i < cells.size(); ++i)
    if (cells[i] == true) marked.push_back(static_cast<int>(i));
  return marked;
}

TEST(AcceptanceDialogs, EscapeClosesTheTopmostLayerAndPausesOnlyThePlayScreen) {
  // setUp leads to the screen under test, key is pressed once there, and shown lists elements by
  // name with whether they have to be visible afterwards. An empty list checks the state alone.
  struct Case {
    const char* what;
    Lines setUp;
    const char* key;
    const char* state;
    std::vector<std::pair<const char*, bool>> shown;
  };
  // Each case starts with 50 diamonds, less than the 100 a bomb costs, so this press opens the
  // not-enough screen.
  const Lines notEnough = Then(kToPlay, {"click BoompButton", "frame"});
  const Lines board = Then(kToGameOver, {"click buttons/RankButton", "frame"});
  // One Escape in a shop opened from the not-enough screen returns to play with both closed.
  // PauseDialog is expected on the game-over screen as well, so there the state tells the two
  // screens apart.
  const std::vector<Case> cases = {
      {"play", kToPlay, "escape", "Home_Pause", {{"PauseDialog", true}}},
      {"pause",
       Then(kToPlay, {"key escape", "frame"}),
       "escape",
       "UserPlay",
       {{"PauseDialog", false}}},
      {"shop on home",
       {"start", "frame 1", "click buttons/ShopButton", "frame"},
       "escape",
       "Home_First",
       {{"ShopDialog", false}, {"PlayButton", true}}},
      {"not enough", notEnough, "escape", "UserPlay", {{"NouEnoughHnit", false}}},
      {"shop over not enough",
       Then(notEnough, {"click StoreButton", "frame"}),
       "escape",
       "UserPlay",
       {{"ShopDialog", false}, {"NouEnoughHnit", false}}},
      {"leaderboard on game over",
       board,
       "escape",
       "Home_GameOver",
       {{"LeaderboardDialog", false}, {"PauseDialog", true}}},
      {"game over", kToGameOver, "escape", "Home_GameOver", {{"PauseDialog", true}}},
      {"replay playing",
       Then(board, {"click LeaderboardDialog/Entry1", "frame"}),
       "escape",
       "Home_GameOver",
       {{"LeaderboardDialog", true}}},
      // A video watched from a dialog leaves that dialog on top.
      {"shop after its video",
       {"start", "frame 1", "click buttons/ShopButton", "frame", "click AdsButton", "frame",
        "ads watch", "frame"},
       "escape",
       "Home_First",
       {{"ShopDialog", false}, {"PlayButton", true}}},
      {"shop over not enough after its video",
       Then(notEnough,
            {"click StoreButton", "frame", "click AdsButton", "frame", "ads close", "frame"}),
       "escape",
       "UserPlay",
       {{"ShopDialog", false}, {"NouEnoughHnit", false}}},
      {"pause after its video",
       Then(kToPlay, {"key p", "frame", "click AdsButton", "frame", "ads watch", "frame"}),
       "escape",
       "UserPlay",
       {{"PauseDialog", false}}},
      {"P on pause after its video",
       Then(kToPlay, {"key p", "frame", "click AdsButton", "frame", "ads watch", "frame"}),
       "p",
       "UserPlay",
       {{"PauseDialog", false}}},
      {"P on play", kToPlay, "p", "Home_Pause", {{"PauseDialog", true}}},
      {"P on pause", Then(kToPlay, {"key p", "frame"}), "p", "UserPlay", {{"PauseDialog", false}}},
      {"P on game over", kToGameOver, "p", "Home_GameOver", {}},
      {"P in the shop",
       {"start", "frame 1", "click buttons/ShopButton", "frame"},
       "p",
       "Shop_Dialog",
       {{"ShopDialog", true}}},
  };
  for (const Case& c : cases) {
    Script s;
    s.Add({"store set diamond 50"}).Add(c.setUp).Dump("before");
    s.Add({std::string("key ") + c.key, "frames 30"}).Dump("after");
    s.Run();
    EXPECT_EQ(s["after"]["state"], c.state) << c.what;
    for (auto [element, shown] : c.shown)
      EXPECT_EQ(s["after"]["shown"][element], shown) << c.what << ": " << element;
    // An open leaderboard over the game-over screen is also what this row's set-up made, so the
    // checks above would pass even if Escape did nothing; the replay going from present to null
    // shows that it worked.
    if (std::string(c.what) == "replay playing") {
      EXPECT_NE(s["before"]["leaderboard"]["replay"], nullptr) << "no replay was playing";
      EXPECT_EQ(s["after"]["leaderboard"]["replay"], nullptr) << "the replay goes on";
    }
  }
}

TEST(AcceptanceDialogs, ReplayOnThePauseScreenAsksBeforeAScoredGameIsLost) {
  const Lines ask = {"key p", "frame", "click ReplayButton", "frame"};
  Script s;
  // A running game is planted: a score of 40 and a 3 on cell 0, by which the kept game is
  // recognized later.
  s.Add({"store set score 40", "store set 0 3"}).Add(kToPlay).Add(ask).Dump("asked");
  // The dialog takes every press: the video button under it does nothing.
  s.Add({"down 540 1090", "frame", "up 540 1090", "frame"}).Dump("pressed under");
  // Escape closes just the question, so the replay button can be clicked again without opening the
  // pause screen first.
  s.Add({"key escape", "frame"}).Dump("escaped");
  s.Add({"click ReplayButton", "frame", "key enter", "frames 30"}).Dump("kept");
  s.Add(ask).Add({"click ConfirmDialog/NewGameButton", "frames 30"}).Dump("new game");
  // The game just started has a score of 0, so the same presses must begin another one without the
  // question.
  s.Add(ask).Dump("nothing to lose");
  s.Run();

  json& asked = s["asked"];
  EXPECT_EQ(asked["state"], "Home_Pause");
  EXPECT_EQ(asked["shown"]["ConfirmDialog"], true);
  EXPECT_EQ(asked["focus"], "ConfirmDialog/KeepButton");
  EXPECT_EQ(asked["announced"].back(), "Start a new game? This game's score of 40 is lost.");
  // The stops are the places focus can go; with just the dialog's two buttons among them, the
  // keyboard cannot reach the pause screen beneath.
  Lines stops;
  for (const json& stop : asked["stops"]) stops.push_back(stop["path"]);
  EXPECT_EQ(stops, (Lines{"ConfirmDialog/KeepButton", "ConfirmDialog/NewGameButton"}));
  EXPECT_EQ(asked["score"], 40);

  EXPECT_EQ(s["pressed under"]["state"], "Home_Pause");
  EXPECT_EQ(s["pressed under"]["shown"]["ConfirmDialog"], true);
  EXPECT_EQ(s["escaped"]["state"], "Home_Pause") << "Escape goes back to the pause screen";
  EXPECT_EQ(s["escaped"]["shown"]["ConfirmDialog"], false);
  EXPECT_EQ(s["kept"]["state"], "UserPlay");
  EXPECT_EQ(s["kept"]["score"], 40);
  EXPECT_EQ(s["kept"]["board"][0], 3);
  EXPECT_EQ(s["new game"]["state"], "UserPlay");
  EXPECT_EQ(s["new game"]["score"], 0);
  EXPECT_TRUE(AllEmpty(s["new game"]["board"]));
  EXPECT_EQ(s["nothing to lose"]["shown"]["ConfirmDialog"], false) << "a score of 0 starts at once";
  EXPECT_NE(s["nothing to lose"]["state"], "Home_Pause");
}

TEST(AcceptanceDialogs, EachPressOfRTurnsOnceEvenDuringATurn) {
  struct Case {
    const char* what;
    Lines keys;
    int turns;
  };
  // At 60 frames a second, 4 frames are about 67 ms, shorter than a turn, so the second press
  // falls inside the first turn.
  const std::vector<Case> cases = {
      {"at home, 67 ms apart", {"key r", "frames 4", "key r"}, 2},
      {"on the board", {"key up", "frame", "key r", "frames 4", "key r"}, 2},
      {"three in a row", {"key r", "frame", "key r", "frame", "key r"}, 3},
  };
  for (const Case& c : cases) {
    Script s;
    // "run 1" lets the kept presses play out. A lost press would leave rotateIndex one short, and
    // the counts stay below four, where the piece would be back at its starting angle.
    s.Add(kToPlay).Add(c.keys).Add({"run 1"}).Dump("turned");
    s.Run();
    EXPECT_EQ(s["turned"]["piece"]["rotateIndex"], c.turns) << c.what;
    EXPECT_EQ(s["turned"]["piece"]["rotate"], false) << c.what;
  }
}

TEST(AcceptanceDialogs, NotEnoughSaysThePriceAndHowManyDiamondsAreMissing) {
  struct Case {
    const char* key;
    int diamonds;
    const char* said;
  };
  // The missing amount is the price less the diamonds held: 100 - 60 = 40 and 25 - 10 = 15.
  for (const Case& c : {Case{"b", 60, "Bomb costs 100, 40 more needed"},
                        Case{"d", 10, "Delete costs 25, 15 more needed"}}) {
    Script s;
    s.Add({"store set diamond " + std::to_string(c.diamonds)}).Add(kToPlay);
    s.Add({std::string("key ") + c.key, "frame"}).Dump("short");
    s.Run();
    EXPECT_EQ(s["short"]["state"], "NotEnough") << c.key;
    EXPECT_EQ(s["short"]["announced"].back(), c.said);
  }
}

TEST(AcceptanceDialogs, ABombsPreviewShowsItsBlockAndMarksTheCellsItWouldClear) {
  struct Case {
    const char* where;
    Board board;
    Lines keys;  // the first arrow brings the bomb to the middle cell
    // blast holds the occupied cells the bomb would clear, area the whole 3 x 3 block around it,
    // cut off at the board's edges and including empty cells and the bomb's own.
    std::vector<int> blast, area;
  };
  // From the middle cell 12, two lefts and two downs give 12 - 2 - 10 = 0, whose block is 0, 1, 5
  // and 6, so the 5 on cell 2 stays out. In the first case the 3 on cell 10 is two columns away
  // from 12 and stays out too.
  const std::vector<Case> cases = {
      {"the middle, a 3 two cells away left alone",
       {{6, 1}, {7, 2}, {8, 3}, {11, 4}, {13, 5}, {16, 6}, {17, 1}, {18, 2}, {10, 3}},
       {"key up"},
       {6, 7, 8, 11, 13, 16, 17, 18},
       {6, 7, 8, 11, 12, 13, 16, 17, 18}},
      {"a corner",
       {{1, 2}, {5, 3}, {6, 4}, {2, 5}},
       {"key up", "key left", "key left", "key down", "key down"},
       {1, 5, 6},
       {0, 1, 5, 6}},
      {"nothing around it", {{0, 2}}, {"key up"}, {}, {6, 7, 8, 11, 12, 13, 16, 17, 18}},
      {"an empty corner",
       {{12, 2}},
       {"key up", "key right", "key right", "key up", "key up"},
       {},
       {18, 19, 23, 24}},
  };
  for (const Case& c : cases) {
    Script s;
    s.Add({"store set diamond 500"}).Add(Store(c.board)).Add(kToPlay);
    s.Add({"key b", "frames 40"}).Add(c.keys).Add({"frame"}).Dump("preview");
    // Backspace sends the bomb home without a drop, after which both lists of marks have to be
    // empty.
    s.Add({"key backspace", "run 1"}).Dump("home");
    s.Run();
    EXPECT_EQ(Marked(s["preview"]["blast"]), c.blast) << c.where;
    EXPECT_EQ(Marked(s["preview"]["blastArea"]), c.area) << c.where;
    EXPECT_EQ(Marked(s["home"]["blast"]), std::vector<int>{}) << c.where << ": marks stay";
    EXPECT_EQ(Marked(s["home"]["blastArea"]), std::vector<int>{}) << c.where << ": the block stays";
  }
}

}  // namespace
}  // namespace quintet::test::acceptance
