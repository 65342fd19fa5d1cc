// Acceptance tests of the board through the real driver: drops, merges and chains,
// pieces that fly home, the end of a game and a restart after a crash.
#include <string>
#include <utility>
#include <vector>

#include "tests/acceptance_script.h"

namespace quintet::test::acceptance {
namespace {

TEST(AcceptanceBoard, APieceDraggedOntoFreeCellsIsDroppedWithTheDropSound) {
  View v = ViewOf(eng::kLogicalWidth, eng::kLogicalHeight);
  Script s;
  s.Add({"random queue 50 50"}).Add(kToPlay).Dump("play");
  // The piece's centre goes midway between columns 1 and 2 of row 2; with cells numbered row * 5 +
  // column, that covers cells 11 and 12.
  s.Add(DragTo(v, Cell(1.5, 2))).Dump("held").Add(Release(v, Cell(1.5, 2))).Dump("dropped");
  s.Run();

  json& play = s["play"];
  EXPECT_EQ(play["piece"]["position"], json::array({kHomeX, kHomeY, 180}));
  auto home = Pixel(v, kHomeX, kHomeY);
  EXPECT_NEAR(home.first, 540, 1);
  EXPECT_NEAR(home.second, 326, 6);

  json& held = s["held"];
  EXPECT_EQ(held["piece"]["move"], true);
  // Half a column left of the board's middle, which lies at x = 0, so a column is 17.5 wide.
  EXPECT_EQ(held["piece"]["position"], json::array({-8.75, 0, 180}));
  EXPECT_EQ(held["shown"]["RotateGuide"], false) << "a drag hides the rotate guide";
  EXPECT_EQ(held["piece"]["isPossible"], true);
  EXPECT_EQ(held["piece"]["possibleIndex1"], 11);
  EXPECT_EQ(held["piece"]["possibleIndex2"], 12);
  // The expected value is a bool: cells 11 and 12 are marked as the landing place and the other
  // cells are not, while the board itself stays empty until the release.
  for (int i = 0; i < kCellCount; ++i) EXPECT_EQ(held["temp"][i], i == 11 || i == 12) << i;
  EXPECT_TRUE(AllEmpty(held["board"]));

  json& dropped = s["dropped"];
  ExpectSounds(dropped, {{0, 1.0}});
  for (const char* field : {"board", "mirror"}) {
    EXPECT_EQ(dropped[field][11], 1) << field;
    EXPECT_EQ(dropped[field][12], 2) << field;
  }
  // A sprite number is the block's value plus one, 0 being the look of an empty cell.
  EXPECT_EQ(dropped["sprite"][11], 2);
  EXPECT_EQ(dropped["sprite"][12], 3);
  EXPECT_EQ(dropped["store"]["11"], 1);
  EXPECT_EQ(dropped["store"]["12"], 2);
  EXPECT_EQ(dropped["state"], "UserPlay") << "no group: the move ended at once";
  EXPECT_EQ(dropped["score"], 0);
  EXPECT_EQ(dropped["piece"]["position"], json::array({kHomeX, kHomeY, 180}));
  EXPECT_EQ(dropped["piece"]["fadeIn"], true) << "the next piece grows in at once";
  // Two cells make four children, because the list also holds ones that are not numerals;
  // PieceValues below filters on that.
  EXPECT_EQ(dropped["piece"]["cells"].size(), 4u);
}

TEST(AcceptanceBoard, GroupsMergeThroughTheAnimationAndChainsScoreEveryStep) {
  View v = ViewOf(eng::kLogicalWidth, eng::kLogicalHeight);
  Script s;
  // The chain board has 2s on cells 6 and 7 and 3s on 13 and 17, placed so that the merged 3 on
  // cell 12 touches both 3s.
  s.Add(Store(ChainBoard())).Add({"random queue 50 1"}).Add(kToPlay).Dump("play");
  s.Add(DragTo(v, Cell(1.5, 2))).Add(Release(v, Cell(1.5, 2))).Dump("merging");
  s.Add({"run 2"}).Dump("settled");
  s.Run();

  // The 1 on cell 11 finds no group; the 2 on cell 12 takes in 6 and 7.
  json& merging = s["merging"];
  EXPECT_EQ(merging["state"], "ComPlay_AnimationMerge");
  ExpectSounds(merging, {{0, 1.0}, {1, 0.3}});
  for (int i : {6, 7, 12}) {
    EXPECT_EQ(merging["mirror"][i], 52) << i;
    EXPECT_EQ(merging["sprite"][i], 0) << i << " looks empty while pending";
  }
  // Three 2s make 6 points for the first step; the score waits, because the points are multiplied
  // by the number of steps at the end.
  EXPECT_EQ(merging["point"], 6);
  EXPECT_EQ(merging["pointCount"], 1);
  EXPECT_EQ(merging["score"], 0);

  // The new 3 takes in 13 and 17 and becomes a 4: (6 + 9) points times 2 steps.
  json& settled = s["settled"];
  EXPECT_EQ(settled["state"], "UserPlay");
  // A dump lists the sounds since the dump before it, so the drop and the first merge are not
  // repeated here.
  ExpectSounds(settled, {{1, 0.3}});
  Board expected = ChainBoard();
  expected[11] = 1;
  expected[12] = 4;
  for (int i : {6, 7, 13, 17}) expected[i] = 0;
  // Indexing expected with a cell it lacks yields 0, so cells left out of the map are checked as
  // empty. The board, its mirror and the store must agree.
  for (int i = 0; i < kCellCount; ++i) {
    EXPECT_EQ(settled["board"][i], expected[i]) << i;
    EXPECT_EQ(settled["mirror"][i], expected[i]) << i;
    EXPECT_EQ(settled["store"][std::to_string(i)], expected[i]) << i;
  }
  EXPECT_EQ(settled["sprite"][12], 5);
  EXPECT_EQ(settled["score"], 30);
  EXPECT_EQ(settled["best"], 30);
  EXPECT_EQ(settled["store"]["bestScore"], 30);
  for (const char* label : {"Score", "BestScore", "BestScore2"})
    EXPECT_EQ(settled["labels"][label], "30") << label;
  EXPECT_EQ(settled["point"], 0);
  EXPECT_EQ(settled["pointCount"], 0);
  EXPECT_EQ(settled["maxData"], 4);
  // One line per pass of each search: 1 + 1 (the lone 1), 3 + 1, 3 + 1, 1 + 1 (the 4).
  EXPECT_EQ(CountOf(s.Log(), "CheckCompare1"), 12u);
}

// The centre lies between the piece's two cells, so an x of 4.5 puts the second one in column 5,
// past the last column 4. An empty board map means no stored blocks.
struct FlyHomeCase {
  const char* name;
  Board board;
  std::pair<double, double> centre;
};

TEST(AcceptanceBoard, APieceReleasedOverOccupiedOrOffBoardCellsFliesHome) {
  View v = ViewOf(eng::kLogicalWidth, eng::kLogicalHeight);
  const FlyHomeCase cases[] = {
      {"second cell over an occupied one", {{12, 5}}, Cell(1.5, 2)},
      {"second cell off the board", {}, Cell(4.5, 2)},
      {"both cells below the board", {}, Cell(1.5, -1)},
  };
  for (const FlyHomeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Script s;
    s.Add(Store(c.board)).Add({"random queue 50"}).Add(kToPlay).Dump("play");
    s.Add(DragTo(v, c.centre)).Dump("held").Add(Release(v, c.centre)).Dump("released");
    // The dump right after the release catches the piece still in flight; the one after "run 1"
    // finds it at home.
    s.Add({"run 1"}).Dump("home");
    s.Run();
    EXPECT_EQ(s["held"]["piece"]["isPossible"], false);
    // One blocked cell refuses the whole piece: in the first case cell 11 is free, yet it is not
    // marked either.
    for (int i = 0; i < kCellCount; ++i) EXPECT_EQ(s["held"]["temp"][i], false) << i;
    EXPECT_EQ(s["released"]["piece"]["goBack"], true);
    EXPECT_EQ(s["released"]["piece"]["move"], false);

    json& home = s["home"];
    EXPECT_EQ(home["piece"]["position"], json::array({kHomeX, kHomeY, 180}));
    EXPECT_EQ(home["piece"]["goBack"], false);
    EXPECT_EQ(home["shown"]["RotateGuide"], true) << "back home, a two-cell piece shows it";
    EXPECT_EQ(home["board"], s["play"]["board"]);
    EXPECT_EQ(home["mirror"], s["play"]["mirror"]);
    EXPECT_TRUE(s["released"]["sounds"].empty() && home["sounds"].empty());
    EXPECT_EQ(home["state"], "UserPlay");
  }
}

TEST(AcceptanceBoard, AFullBoardEndsTheGameWithItsDiamondsAndTheGameOverSound) {
  View v = ViewOf(eng::kLogicalWidth, eng::kLogicalHeight);
  Script s;
  ChainMove(s, v).Dump("chain");
  // The chain emptied cells 6, 7, 13 and 17. These drops fill 1 * 5 + 1 = 6, then 7 and 13, and
  // the drop at (2, 3) fills 17, the last free cell. None of them may merge, or the score would
  // leave 30.
  for (auto [x, y] : {std::pair{1, 1}, {2, 1}, {3, 2}}) s.Add(Drop(v, Cell(x, y)));
  s.Dump("last").Add(DragTo(v, Cell(2, 3))).Add(Release(v, Cell(2, 3))).Dump("over");
  s.Add({"frame"}).Dump("after");
  s.Run();

  EXPECT_EQ(s["chain"]["score"], 30);
  EXPECT_EQ(s["last"]["state"], "UserPlay");
  json& over = s["over"];
  ExpectScreen(over, "Home_GameOver", &s["last"]);
  for (int i = 0; i < kCellCount; ++i) EXPECT_NE(over["mirror"][i], 0) << i;
  EXPECT_EQ(over["score"], 30);
  EXPECT_EQ(over["diamond"], 3) << "score div 10";
  EXPECT_EQ(over["store"]["diamond"], 3);
  EXPECT_EQ(over["labels"]["DiamondAddCount"], "+3");
  EXPECT_EQ(over["shown"]["DiamondAddCount"], true);
  ExpectSounds(over, {{0, 1.0}, {2, 0.5}});
  EXPECT_TRUE(over["piece"]["cells"].empty()) << "a full board gives an empty piece";
  EXPECT_EQ(over["flags"]["newblock"], true);
  EXPECT_EQ(s["after"]["labels"]["DiamondCount"], "3");
}

TEST(AcceptanceBoard, AfterACrashTheGameTheDiamondsAndTheSoundSwitchAreBack) {
  View v = ViewOf(eng::kLogicalWidth, eng::kLogicalHeight);
  std::string store = TempPath("store.db");
  Script first;
  // The 7 set here plus 30 / 10 = 3 from the finished game make the 10 expected on both sides of
  // the crash.
  first.Add({"store set diamond 7"});
  ChainToGameOver(first, v).Add({"click SoundButton", "frame"}).Dump("end").Add({"crash"});
  first.Run(store, 3);

  Script second;
  second.Add({"start"}).Dump("restarted").Add({"frame"}).Dump("frame");
  // Both runs use the same store file, so it may be removed only after this one.
  second.Run(store);
  RemoveTempPath(store);

  json& end = first["end"];
  ASSERT_EQ(end["state"], "Home_GameOver");
  ASSERT_EQ(end["diamond"], 10);
  ASSERT_EQ(end["soundOn"], false);
  EXPECT_EQ(end["store"]["score"], 30);
  EXPECT_EQ(end["store"]["soundOn"], 0);
  json& back = second["restarted"];
  EXPECT_EQ(back["board"], end["board"]);
  EXPECT_EQ(back["mirror"], end["mirror"]);
  EXPECT_EQ(back["best"], 30);
  EXPECT_EQ(back["diamond"], 10);
  EXPECT_EQ(back["score"], 30);
  EXPECT_EQ(back["soundOn"], false);
  EXPECT_EQ(back["maxData"], 4);
  EXPECT_EQ(back["store"], end["store"]);
  // One log line for each of the 5 x 5 cells.
  EXPECT_EQ(CountOf(second.Log(), "load block"), 25u);
  EXPECT_TRUE(back["errors"].empty()) << back["errors"];
  EXPECT_EQ(second["frame"]["labels"]["BestScore"], "30");
  EXPECT_EQ(second["frame"]["labels"]["DiamondCount"], "10");
  EXPECT_EQ(second["frame"]["labels"]["Score"], "30");
}

// The values of the piece's numerals, in child order.
std::vector<int> PieceValues(json& dump) {
  std::vector<int> values;
  for (const json& c : dump["piece"]["cells"])
    if (c["number"] == true) values.push_back(c["value"]);
  return values;
}

TEST(AcceptanceBoard, ARestartGoesOnWithTheWaitingPieceThePricesAndTheHighestValue) {
  View v = ViewOf(eng::kLogicalWidth, eng::kLogicalHeight);
  std::string store = TempPath("store.db");
  Script first;
  // 500 covers the 100 for the bomb and the 25 for the delete that follow. Each press replaces the
  // waiting piece and doubles its own price, which gives the 200 and 50 checked below.
  first.Add({"store set diamond 500"});
  ChainMove(first, v).Add({"click BoompButton", "frames 30", "click DeleteButton", "frames 30"});
  first.Dump("left").Add({"crash"});
  first.Run(store, 3);

  Script second;
  second.Add({"start", "frame 1", "click PlayButton", "frames 30"}).Dump("back");
  // The next deal draws up to the highest value reached: a 3 and a 4.
  second.Add({"random queue 50 3 4", "click DeleteButton", "frames 30"}).Dump("dealt");
  second.Run(store);
  RemoveTempPath(store);

  json& left = first["left"];
  // These hold the first run to the state the test is about: with default prices or values, a
  // restart that lost them would look right.
  ASSERT_EQ(left["state"], "UserPlay");
  ASSERT_EQ(left["maxData"], 4);
  ASSERT_EQ(left["deletePrice"], 50);
  ASSERT_EQ(left["boompPrice"], 200);
  json& back = second["back"];
  EXPECT_EQ(back["state"], "UserPlay");
  EXPECT_EQ(PieceValues(back), PieceValues(left));
  EXPECT_EQ(back["piece"]["once"], left["piece"]["once"]);
  for (const char* key : {"maxData", "deletePrice", "boompPrice", "diamond", "store"})
    EXPECT_EQ(back[key], left[key]) << key;
  EXPECT_EQ(back["labels"]["DeletePrice"], "50");
  EXPECT_EQ(back["labels"]["BoompPrice"], "200");
  EXPECT_TRUE(back["errors"].empty()) << back["errors"];
  EXPECT_EQ(PieceValues(second["dealt"]), (std::vector<int>{3, 4}));
  // The press after the restart goes on from the saved 50, so the price doubles to 100, not to 50
  // from the initial 25.
  EXPECT_EQ(second["dealt"]["deletePrice"], 100);
}

TEST(AcceptanceBoard, AGameKilledDuringAMergeRestartsBeforeTheDropWithNoGroupLeft) {
  View v = ViewOf(eng::kLogicalWidth, eng::kLogicalHeight);
  std::string store = TempPath("store.db");
  Script first;
  first.Add(Store(ChainBoard())).Add({"random queue 50 1 2 1 2"}).Add(kToPlay).Dump("before");
  // Five frames leave the merge animation unfinished, which the ASSERT_EQ on the state below makes
  // sure of; a crash after the move had ended would test something else.
  first.Add(DragTo(v, Cell(1.5, 2))).Add(Release(v, Cell(1.5, 2))).Add({"frames 5"});
  first.Dump("merging").Add({"crash"});
  first.Run(store, 3);

  Script second;
  second.Add({"start", "frame 1"}).Dump("back");
  second.Run(store);
  RemoveTempPath(store);

  ASSERT_EQ(first["merging"]["state"], "ComPlay_AnimationMerge");
  json& before = first["before"];
  json& back = second["back"];
  // The move never happened: the board, the score and the piece are those it found.
  EXPECT_EQ(back["mirror"], before["mirror"]);
  EXPECT_EQ(back["board"], before["board"]);
  EXPECT_EQ(back["score"], before["score"]);
  EXPECT_EQ(PieceValues(back), PieceValues(before));
  // The store equals the one dumped before the drag, so a move in progress leaves no half-made
  // changes behind for the restart to load.
  EXPECT_EQ(back["store"], before["store"]);
}

}  // namespace
}  // namespace quintet::test::acceptance
