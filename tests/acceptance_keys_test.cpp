// Acceptance tests of play by keys through the real driver: the focus and its
// order on each screen, Enter and Space on the focused control, the piece carried,
// turned, dropped and sent home by keys, the keys bound to controls, and what the
// narrator tells a screen reader.
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "tests/acceptance_script.h"

namespace quintet::test::acceptance {
namespace {

// Every line announced by the dumps of `names`, in order.
Lines Said(Script& s, const Lines& names) {
  // A dump holds the lines announced since the dump before it, so joining several gives the speech
  // of the steps between them, provided the names follow the order of the script.
  Lines all;
  for (const std::string& n : names)
    for (const json& l : s[n]["announced"]) all.push_back(l);
  return all;
}

// The board cells (x, y) under the piece's numerals.
std::vector<std::pair<int, int>> PieceCells(json& dump) {
  std::vector<std::pair<int, int>> cells;
  // Parts of the piece that carry no numeral are skipped. The pairs keep the order of the piece,
  // with the cell it turns about in front, and the tests compare in that order. A piece at home
  // lies below the board, so its y is -1.
  for (const json& c : dump["piece"]["cells"])
    if (c["number"] == true) cells.push_back({c["x"], c["y"]});
  return cells;
}

using Cells = std::vector<std::pair<int, int>>;

TEST(AcceptanceKeys, EachScreenFocusesItsFirstControlAndListsTheRestInReadingOrder) {
  View v = ViewOf(1080, 1920);
  // The stops are listed in the order Tab visits them, and focus is the control that holds the
  // focus on arrival. An empty setUp stands for the finished game, whose steps need the view and
  // are built in the loop.
  struct Case {
    const char* screen;
    Lines setUp;
    Lines stops;
    const char* focus;
  };
  const std::vector<Case> cases = {
      {"Home_First",
       {"start", "frame 1"},
       {"SoundButton", "SettingsButton", "PlayButton", "buttons/ShopButton", "buttons/RankButton"},
       "PlayButton"},
      {"UserPlay",
       kToPlay,
       {"SoundButton", "PauseButton", "DeleteButton", "NewBlock", "BoompButton"},
       "NewBlock"},
      {"Home_Pause",
       {"start", "frame 1", "click PlayButton", "frames 30", "click PauseButton", "frame"},
       {"SoundButton", "PauseButton", "SettingsButton", "pause/ResumeButton", "AdsButton",
        "HomeButton", "ReplayButton", "DeleteButton", "BoompButton"},
       "pause/ResumeButton"},
      {"NotEnough",
       {"start", "frame 1", "click PlayButton", "frames 30", "click BoompButton", "frame"},
       {"SoundButton", "notEnough/CloseButton", "StoreButton"},
       "StoreButton"},
      {"Shop_Dialog",
       {"start", "frame 1", "click buttons/ShopButton", "frame"},
       {"SoundButton", "shopDialog/CloseButton", "AdsButton"},
       "shopDialog/CloseButton"},
      // Home and replay stand in the bottom row, either side of shop and rank.
      {"Home_GameOver",
       {},
       {"SoundButton", "PauseButton", "AdsButton", "HomeButton", "buttons/ShopButton",
        "buttons/RankButton", "ReplayButton"},
       "ReplayButton"},
  };
  for (const Case& c : cases) {
    Script s;
    if (c.setUp.empty()) {  // one free cell, and a one-cell piece for it
      s.Add(Store(NearlyFull())).Add({"random queue 0"}).Add(kToPlay).Add(Drop(v, Cell(2, 2)));
    } else {
      s.Add(c.setUp);
    }
    s.Dump("screen");
    s.Run();
    EXPECT_EQ(s["screen"]["state"], c.screen);
    EXPECT_EQ(StopPaths(s["screen"]), c.stops) << c.screen;
    EXPECT_EQ(s["screen"]["focus"], c.focus) << c.screen;
  }
}

// The home ring is sound, settings, play, shop, rank, and the focus starts on play. One tab
// reaches shop, two more pass rank and wrap to sound, and shift+tab wraps back to rank. Each later
// line starts from where the one before left the focus, so a step added in the middle shifts
// everything after it.
TEST(AcceptanceKeys, TabCyclesThroughTheControlsAndEnterOrSpacePressesTheFocusedOne) {
  Script s;
  s.Add({"start", "frame 1", "key tab", "frame"}).Dump("tab");
  s.Add({"key tab", "key tab", "frame"}).Dump("wrapped");
  s.Add({"key shift+tab", "frame"}).Dump("back");
  s.Add({"key space", "frame"}).Dump("rank");
  s.Add({"key enter", "frame"}).Dump("rank closed");
  s.Add({"key tab", "key enter", "frame"}).Dump("sound");
  s.Add({"key shift+tab", "key shift+tab", "key space", "frame"}).Dump("shop");
  s.Add({"key enter", "frame"}).Dump("closed");
  s.Add({"key enter", "frames 30"}).Dump("play");
  s.Run();
  EXPECT_EQ(s["tab"]["focus"], "buttons/ShopButton");
  EXPECT_EQ(s["tab"]["ring"], true);
  EXPECT_EQ(s["wrapped"]["focus"], "SoundButton");
  EXPECT_EQ(s["back"]["focus"], "buttons/RankButton");
  EXPECT_EQ(s["rank"]["state"], "Home_First");
  EXPECT_EQ(s["rank"]["shown"]["LeaderboardDialog"], true);
  EXPECT_EQ(s["rank"]["focus"], "LeaderboardDialog/CloseButton") << "the dialog keeps the focus";
  EXPECT_EQ(s["rank closed"]["shown"]["LeaderboardDialog"], false);
  EXPECT_EQ(s["rank closed"]["focus"], "buttons/RankButton");
  EXPECT_EQ(s["sound"]["soundOn"], false);
  EXPECT_EQ(s["sound"]["stops"][0]["name"], "Sound off");
  ASSERT_EQ(s["shop"]["state"], "Shop_Dialog");
  EXPECT_EQ(s["shop"]["focus"], "shopDialog/CloseButton");
  EXPECT_EQ(s["closed"]["state"], "Home_First");
  EXPECT_EQ(s["closed"]["focus"], "PlayButton");
  EXPECT_EQ(s["play"]["state"], "UserPlay");
  EXPECT_EQ(s["play"]["focus"], "NewBlock");
}

TEST(AcceptanceKeys, ArrowsCarryThePieceOverTheBoardWithThePreviewAndEnterDropsIt) {
  Script s;
  s.Add({"random queue 50 50 50"}).Add(kToPlay).Dump("home");  // two-cell 1-2 pieces
  s.Add({"key left", "frame"}).Dump("middle");
  s.Add({"key right", "key right", "key right", "key up", "key up", "key up", "frame"})
      .Dump("corner");
  s.Add({"key r", "run 0.5"}).Dump("turned");
  s.Add({"key enter", "run 1"}).Dump("dropped");
  // The next piece: over the dropped one the preview refuses it, and it goes home.
  s.Add({"key up", "key right", "key right", "key up", "key up", "frame"}).Dump("over");
  s.Add({"key enter", "run 1"}).Dump("refused");
  s.Add({"key down", "key backspace", "run 1"}).Dump("home again");
  // A drop asked for during a turn lands once the turn is done.
  s.Add({"key down", "key r", "key enter", "run 1"}).Dump("turn then drop");
  s.Run();

  EXPECT_EQ(PieceCells(s["home"]), (Cells{{2, -1}, {3, -1}})) << "below the board";
  EXPECT_EQ(PieceCells(s["middle"]), (Cells{{2, 2}, {3, 2}})) << "the first arrow: the middle";
  EXPECT_EQ(s["middle"]["temp"][12], true);
  EXPECT_EQ(s["middle"]["temp"][13], true);
  EXPECT_EQ(s["middle"]["shown"]["RotateGuide"], false);
  EXPECT_EQ(PieceCells(s["corner"]), (Cells{{3, 4}, {4, 4}})) << "the edges hold it";
  EXPECT_EQ(PieceCells(s["turned"]), (Cells{{3, 4}, {3, 3}})) << "it turns about its first cell";
  EXPECT_EQ(s["turned"]["piece"]["rotateIndex"], 1);

  EXPECT_EQ(s["dropped"]["board"][23], 1);
  EXPECT_EQ(s["dropped"]["board"][18], 2);
  EXPECT_EQ(s["dropped"]["state"], "UserPlay");

  EXPECT_EQ(PieceCells(s["over"]), (Cells{{3, 4}, {4, 4}}));
  EXPECT_EQ(s["over"]["piece"]["isPossible"], false);
  EXPECT_EQ(s["refused"]["board"], s["dropped"]["board"]);
  EXPECT_EQ(s["refused"]["piece"]["position"], json::array({0, -76.5, 180})) << "back home";
  EXPECT_EQ(s["home again"]["piece"]["position"], json::array({0, -76.5, 180}));
  EXPECT_EQ(s["home again"]["shown"]["RotateGuide"], true);

  json& late = s["turn then drop"];
  EXPECT_EQ(late["board"][12], 1) << late["board"];
  EXPECT_EQ(late["board"][7], 2) << "dropped where the turn put the second cell";

  Lines said = Said(s, {"middle", "corner", "turned"});
  ASSERT_GE(said.size(), 3u);
  // Spoken rows count from the top and columns from the left, both from 1: y = 2 is row 5 - 2 = 3,
  // and x = 2 and 3 are columns 3 and 4. After the turn, y = 4 and 3 give rows 1 and 2.
  EXPECT_EQ(said.front(), "1 and 2 at row 3, columns 3 and 4, fits");
  EXPECT_EQ(said.back(), "1 and 2 at rows 1 and 2, column 4, fits");
  Lines refused = Said(s, {"over", "refused"});
  EXPECT_EQ(refused[refused.size() - 2],
            "1 and 2 at row 1, columns 4 and 5, does not fit: row 1, column 4 holds a 1");
  EXPECT_EQ(refused.back(), "Does not fit: row 1, column 4 holds a 1. The piece goes home");
}

TEST(AcceptanceKeys, EachArrowMovesThePieceOneCellInItsDirection) {
  // Out from the middle and back, so that no press meets an edge.
  const struct {
    const char* key;
    int dx, dy;
  } presses[] = {{"up", 0, 1},    {"down", 0, -1}, {"right", 1, 0}, {"left", -1, 0},
                 {"down", 0, -1}, {"up", 0, 1},    {"left", -1, 0}, {"right", 1, 0}};
  Script s;
  s.Add({"random queue 10 1"}).Add(kToPlay).Add({"key left", "frame"}).Dump("0");
  // Dump 0 shows the piece after the arrow that picked it up, so press i is found in dump i + 1.
  for (size_t i = 0; i < std::size(presses); ++i)
    s.Add({std::string("key ") + presses[i].key, "frame"}).Dump(std::to_string(i + 1));
  s.Run();
  std::pair<int, int> at{2, 2};
  ASSERT_EQ(PieceCells(s["0"]), Cells{at}) << "the first arrow: the middle";
  for (size_t i = 0; i < std::size(presses); ++i) {
    at = {at.first + presses[i].dx, at.second + presses[i].dy};
    EXPECT_EQ(PieceCells(s[std::to_string(i + 1)]), Cells{at})
        << "press " << i + 1 << ": " << presses[i].key;
  }
}

TEST(AcceptanceKeys, BoundKeysPressTheirControlsOnlyWhereTheyAreShown) {
  struct Case {
    const char* platform;
    bool playing;
    const char* key;
    const char* state;
    const char* field;  // a dump field and the value it must hold
    // Held as json so that one field can be a flag, a price or a state name. Where a key must do
    // nothing, the row names a value that a working press would have changed: deletePrice stays at
    // 25 on the home screen and becomes 50 in play.
    json value;
  };
  const std::vector<Case> cases = {
      {"desktop", true, "p", "Home_Pause", "unloadRequested", false},
      {"desktop", true, "escape", "Home_Pause", "unloadRequested", false},
      {"android", true, "escape", "UserPlay", "unloadRequested", true},
      {"desktop", true, "m", "UserPlay", "soundOn", false},
      {"desktop", true, "d", "UserPlay", "deletePrice", 50},
      {"desktop", true, "b", "UserPlay", "boompPrice", 200},
      {"desktop", false, "d", "Home_First", "deletePrice", 25},
      {"desktop", false, "p", "Home_First", "state", "Home_First"},
  };
  for (const Case& c : cases) {
    Script s;
    s.Add({std::string("platform ") + c.platform, "store set diamond 500"});
    s.Add(c.playing ? kToPlay : Lines{"start", "frame 1"});
    s.Add({std::string("key ") + c.key, "frame"}).Dump("after");
    s.Run();
    std::string what = std::string(c.platform) + " " + c.key;
    EXPECT_EQ(s["after"]["state"], c.state) << what;
    EXPECT_EQ(s["after"][c.field], c.value) << what;
  }
}

TEST(AcceptanceKeys, TheNarratorTellsTheScreensTheMovesThePiecesAndTheDiamonds) {
  Script s;
  s.Add(Store(ChainBoard())).Add({"store set diamond 100", "random queue 50 1 2 1 2"});
  s.Add({"start", "frame 1", "key enter", "frames 30"}).Dump("play");
  // The middle holds a 3, one more to the left is free: the chain move of ChainBoard.
  s.Add({"key left", "key left", "key enter", "run 2"}).Dump("move");
  s.Add({"key d", "frame"}).Dump("delete");
  s.Add({"key m", "frame"}).Dump("sound off");
  s.Add({"key m", "frame"}).Dump("sound on");
  s.Add({"key p", "frame"}).Dump("pause");
  s.Run();
  EXPECT_EQ(Said(s, {"play"}),
            (Lines{"Home, best score 0", "Play, score 0", "Next piece: 1 and 2"}));
  Lines move = Said(s, {"move"});
  ASSERT_EQ(move.size(), 4u) << move.back();
  EXPECT_EQ(move[0], "1 and 2 at row 3, columns 3 and 4, does not fit: row 3, column 4 holds a 3");
  EXPECT_EQ(move[1], "1 and 2 at row 3, columns 2 and 3, fits");
  EXPECT_EQ(move[2].rfind("Next piece: ", 0), 0u) << move[2];
  EXPECT_EQ(move[3], "Merged three 2s into a 3, then three 3s into a 4, score 30");
  Lines del = Said(s, {"delete"});
  ASSERT_EQ(del.size(), 3u);
  EXPECT_EQ(del[0].rfind("Next piece: ", 0), 0u) << del[0];
  // The first delete costs 25, so 100 - 25 = 75 diamonds are left, and the price then stands at
  // 50. The diamonds are told before the new price.
  EXPECT_EQ(del[1], "75 diamonds");
  EXPECT_EQ(del[2], "Delete costs 50 diamonds");
  EXPECT_EQ(Said(s, {"sound off"}), Lines{"Sound off"});
  EXPECT_EQ(Said(s, {"sound on"}), Lines{"Sound on"});
  EXPECT_EQ(Said(s, {"pause"}), Lines{"Paused"});
}

// A piece over a cell that holds a value marks that cell, whether keys or a finger
// brought it there, and a piece over free cells shows the preview and no mark.
TEST(AcceptanceKeys, ThePieceMarksTheCellsInItsWayByKeysAsByDrag) {
  View v = ViewOf(1080, 1920);
  struct Case {
    const char* how;
    Lines blocked, free;  // over the middle's 3, then over the free row above it
  };
  // The two-cell piece is aimed by its centre, so x = 2.5 puts its cells at x = 2 and 3. The
  // drag's second move does what one press of up does for the keys; it works out the finger's
  // place itself and so has to subtract kLift.
  const std::vector<Case> cases = {
      {"keys", {"key down", "frame"}, {"key up", "frame"}},
      {"drag",
       DragTo(v, Cell(2.5, 2)),
       {At("move", Pixel(v, Cell(2.5, 3).first, Cell(2.5, 3).second - kLift)), "frames 10"}},
  };
  for (const Case& c : cases) {
    Script s;
    s.Add({"store set 12 3", "random queue 50 50 50"}).Add(kToPlay);
    s.Add(c.blocked).Dump("blocked").Add(c.free).Dump("free");
    s.Run();
    // The 3 stands on cell 12 and the piece covers 12 and 13, yet only 12 is marked, since 13 is
    // free. One row up the piece covers 17 and 18, both previewed, and the mark on 12 must be
    // gone.
    std::vector<int> marked, previewed;
    for (int i = 0; i < kCellCount; ++i) {
      if (s["blocked"]["refused"][i] == true) marked.push_back(i);
      if (s["free"]["temp"][i] == true) previewed.push_back(i);
      EXPECT_EQ(s["free"]["refused"][i], false) << c.how << ": cell " << i;
    }
    EXPECT_EQ(marked, std::vector<int>{12}) << c.how;
    EXPECT_EQ(previewed, (std::vector<int>{17, 18})) << c.how;
  }
}

// The count of a merged group includes the first cell of the board, a corner.
TEST(AcceptanceKeys, TheNarratorCountsAGroupThatHoldsTheFirstCell) {
  Board b = Filler();
  // Cells 0 and 1 hold a 1 and cell 2 beside them is freed for the drop, so the merged group is 0,
  // 1 and 2. A count that took index 0 for "no cell" would say two instead of three.
  b[0] = b[1] = 1;
  b.erase(2);
  Script s;
  s.Add(Store(b)).Add({"random queue 10"}).Add(kToPlay);  // a one-cell 1
  // Left takes the piece to the middle at (2, 2), and two steps down bring it to (2, 0), which is
  // cell 2.
  s.Add({"key left", "key down", "key down", "key enter", "run 2"}).Dump("move");
  s.Run();
  ASSERT_EQ(s["move"]["board"][2], 2) << s["move"]["board"];
  Lines merged;
  // Only the merge line matters here, so the lines about the moves and the next piece are passed
  // over. The comparison below stops before the number, which leaves the score open.
  for (const std::string& l : Said(s, {"move"}))
    if (l.rfind("Merged", 0) == 0) merged.push_back(l);
  ASSERT_EQ(merged.size(), 1u);
  EXPECT_EQ(merged[0].rfind("Merged three 1s into a 2, score ", 0), 0u) << merged[0];
}

}  // namespace
}  // namespace quintet::test::acceptance
