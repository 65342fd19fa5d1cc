// Play that is cut short through the real driver: a piece pressed in the middle of a
// turn, replaced while it turns or while it is held, screens opened while a move
// plays out, and booster presses that come too soon or on a switched-off booster.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/acceptance_script.h"

namespace quintet::test::acceptance {
namespace {

// Pressing and releasing at the piece's home without moving starts a quarter turn, which is still
// going on when the last frame here ends.
Lines TapPiece(const View& v) {
  auto home = Pixel(v, kHomeX, kHomeY);
  return {At("down", home), "frame", At("up", home), "frame"};
}

// The comparison adds 1 for each sound whose clip is 4, the one a finished turn makes.
int Clicks(json& dump) {
  int n = 0;
  for (const json& s : dump["sounds"]) n += s["clip"] == 4;
  return n;
}

TEST(AcceptanceCutShort, ADragDuringATurnEndsTheTurnAndDropsOnTwoCellsSideBySide) {
  View v = ViewOf(eng::kLogicalWidth, eng::kLogicalHeight);
  Script s;
  s.Add({"random queue 50"}).Add(kToPlay).Add(TapPiece(v));
  // A held piece hangs kLift above the finger, so the finger goes that far below the middle of the
  // board.
  auto finger = Pixel(v, 0, -kLift);  // the piece's centre over cell (2, 2), had it stayed flat
  s.Add({At("down", Pixel(v, kHomeX, kHomeY)), "frame", At("move", finger), "frame"});
  s.Dump("dragged").Add({"frames 3", At("up", finger), "frame"}).Dump("dropped");
  s.Run();

  json& piece = s["dragged"]["piece"];
  EXPECT_EQ(piece["move"], true);
  EXPECT_EQ(piece["rotate"], false);
  EXPECT_EQ(piece["rotateIndex"], 1);
  // A quarter turn clockwise, 360 - 90 = 270, finished at once when the drag began; it brings the
  // left cell to the top.
  EXPECT_DOUBLE_EQ(piece["rotationZ"].get<double>(), 270);
  EXPECT_EQ(Clicks(s["dragged"]), 1);
  // Upright, the lower value on top: 1 on (2, 3), 2 on (2, 2), nothing lost.
  json& board = s["dropped"]["board"];
  // Cell (2, 3) has index 3 * 5 + 2 = 17 and (2, 2) has 12. Checking the other cells for 0 shows
  // that nothing also landed where the flat piece would have.
  for (int i = 0; i < kCellCount; ++i) EXPECT_EQ(board[i], i == 17 ? 1 : i == 12 ? 2 : 0) << i;
}

TEST(AcceptanceCutShort, APieceReplacedDuringATurnStartsAtRest) {
  View v = ViewOf(eng::kLogicalWidth, eng::kLogicalHeight);
  for (const char* booster : {"DeleteButton", "BoompButton"}) {
    SCOPED_TRACE(booster);
    Script s;
    s.Add({"store set diamond 1000", "random queue 50 50"}).Add(kToPlay).Add(TapPiece(v));
    s.Dump("turning").Add({std::string("click ") + booster, "frame"}).Dump("replaced");
    // Thirty frames give a turn that was still running time to end, so its click or its angle
    // would show in the second dump.
    s.Add({"frames 30"}).Dump("later");
    s.Run();

    ASSERT_EQ(s["turning"]["piece"]["rotate"], true);
    for (const char* when : {"replaced", "later"}) {
      json& piece = s[when]["piece"];
      EXPECT_EQ(piece["rotate"], false) << when;
      EXPECT_EQ(piece["rotateIndex"], 0) << when;
      EXPECT_DOUBLE_EQ(piece["rotationZ"].get<double>(), 0) << when;
      EXPECT_EQ(Clicks(s[when]), 0) << when;
    }
  }
}

TEST(AcceptanceCutShort, AReleaseEndsTheDragWhileThePieceIsLockedOrGrowsIn) {
  View v = ViewOf(eng::kLogicalWidth, eng::kLogicalHeight);
  // Pause locks the held piece, and the delete swaps it for one that grows in; in both cases the
  // release has to end the drag although no drop can follow.
  for (const char* control : {"PauseButton", "DeleteButton"}) {
    SCOPED_TRACE(control);
    Script s;
    s.Add({"store set diamond 1000", "random queue 50 50"}).Add(kToPlay);
    s.Add(DragTo(v, Cell(2, 3))).Dump("held");
    s.Add({std::string("click ") + control, "frame"});
    s.Add(Release(v, Cell(2, 3))).Dump("released").Add({"run 1"}).Dump("later");
    s.Run();

    ASSERT_EQ(s["held"]["piece"]["move"], true);
    EXPECT_EQ(s["released"]["piece"]["move"], false);
    json& later = s["later"]["piece"];
    EXPECT_EQ(later["move"], false);
    EXPECT_EQ(later["goBack"], false);
    EXPECT_EQ(later["position"], json::array({kHomeX, kHomeY, 180.0}));
    // The finger was released over free cells, so an empty board shows that the release did not
    // count as a drop.
    EXPECT_TRUE(AllEmpty(s["later"]["board"]));
  }
}

// Drops the chain move's piece and opens the pause screen while its merge plays.
Script& PauseDuringChain(Script& s, const View& v) {
  s.Add(Store(ChainBoard())).Add({"random queue 50 1 2 1 2"}).Add(kToPlay);
  s.Add(DragTo(v, Cell(1.5, 2))).Add(Release(v, Cell(1.5, 2))).Dump("merging");
  return s.Add({"click PauseButton", "frame"});
}

TEST(AcceptanceCutShort, LeavingDuringAMergeFinishesTheMoveAtOnceAndTheChosenScreenStays) {
  View v = ViewOf(eng::kLogicalWidth, eng::kLogicalHeight);
  struct Case {
    const char* button;
    const char* state;
    Board board;  // the board the player finds
    int score;
  };
  // Home keeps the game: the chain plays out at once, 2s into a 3 into a 4, and
  // scores as it would have; no group is left unmerged.
  Board home = ChainBoard();
  for (int i : {6, 7, 13, 17}) home.erase(i);
  home[11] = 1;
  home[12] = 4;
  const Case cases[] = {{"ReplayButton", "UserPlay", {}, 0},
                        {"HomeButton", "Home_First", home, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Script s;
    PauseDuringChain(s, v).Add({std::string("click ") + c.button, "frame"}).Dump("left");
    s.Add({"run 3"}).Dump("later");
    s.Run();

    ASSERT_EQ(s["merging"]["state"], "ComPlay_AnimationMerge");
    json& later = s["later"];
    EXPECT_EQ(later["state"], c.state);
    EXPECT_EQ(later["score"], c.score);
    EXPECT_EQ(later["store"]["score"], c.score);
    // Replay resets the score, yet the best score has to include the chain, so the move is scored
    // before the reset.
    EXPECT_EQ(later["best"], 30) << "the move's points count";
    // 4 is the highest value of the kept game; a new one starts from 2.
    EXPECT_EQ(later["maxData"], c.score ? 4 : 2);
    // The effects have to be gone one frame after the press, not merely once the animation would
    // have run out.
    for (const char* when : {"left", "later"})
      EXPECT_EQ(s[when]["effects"],
                json::parse(R"({"chips":0,"crossfades":0,"cleared":0,"flyaway":0})"))
          << when;
    for (int i = 0; i < kCellCount; ++i) {
      int want = c.board.count(i) ? c.board.at(i) : 0;
      EXPECT_EQ(later["mirror"][i], want) << i;
      EXPECT_EQ(later["board"][i], want) << i;
      EXPECT_EQ(later["store"][std::to_string(i)], want) << i;
    }
  }
}

TEST(AcceptanceCutShort, APauseOpenedWhileAMergeOrAnExplosionPlaysStays) {
  View v = ViewOf(eng::kLogicalWidth, eng::kLogicalHeight);
  Script chain;
  PauseDuringChain(chain, v).Add({"run 3"}).Dump("after");
  chain.Run();
  EXPECT_EQ(chain["after"]["state"], "Home_Pause");
  EXPECT_EQ(chain["after"]["score"], 30) << "the move itself plays to its end";
  EXPECT_EQ(chain["after"]["mirror"][12], 4);

  Script bomb;
  bomb.Add(Store(NearlyFull())).Add({"store set diamond 100"}).Add(kToPlay);
  // The 100 diamonds just pay for the bomb, and the single frame after its drop leaves the
  // explosion playing when the pause opens.
  bomb.Add({"click BoompButton", "frames 30"}).Add(Drop(v, Cell(2, 2), "frame"));
  bomb.Dump("blast").Add({"click PauseButton", "frame", "run 2"}).Dump("after");
  bomb.Run();
  ASSERT_EQ(bomb["blast"]["boomp"][0]["action"], true);
  EXPECT_EQ(bomb["after"]["boomp"][0]["action"], false);
  EXPECT_EQ(bomb["after"]["state"], "Home_Pause");
}

TEST(AcceptanceCutShort, TheDiamondCounterPausesOnlyWhereTheGameIsUp) {
  // Each row leads to one screen. The last reaches NotEnough because the delete is pressed without
  // the 25 diamonds it costs.
  const std::vector<std::pair<const char*, Lines>> screens = {
      {"Logo", {"start", "frame 0.5"}},
      {"Home_First", {"start", "frame 1"}},
      {"Shop_Dialog", {"start", "frame 1", "click buttons/ShopButton", "frame"}},
      {"NotEnough",
       {"start", "frame 1", "click PlayButton", "frames 30", "click DeleteButton", "frame"}},
  };
  for (const auto& [state, lines] : screens) {
    SCOPED_TRACE(state);
    Script s;
    s.Add(lines).Add({"click DiamondBGButton", "frame"}).Dump("tapped");
    s.Run();
    EXPECT_EQ(s["tapped"]["state"], state);
  }
}

TEST(AcceptanceCutShort, AGameOverAfterATwoCellPieceHidesTheRotateGuide) {
  View v = ViewOf(eng::kLogicalWidth, eng::kLogicalHeight);
  Board last = NearlyFull();
  // NearlyFull leaves one free cell, 12; freeing 11 beside it makes room for a two-cell piece,
  // whose drop then fills the board.
  last.erase(11);
  Script s;
  s.Add(Store(last)).Add({"random queue 50"}).Add(kToPlay).Add(Drop(v, Cell(1.5, 2), "frame"));
  s.Dump("over").Add({"frames 30"}).Dump("later");
  s.Run();
  ASSERT_EQ(s["over"]["state"], "Home_GameOver");
  EXPECT_TRUE(s["over"]["piece"]["cells"].empty());
  EXPECT_EQ(s["over"]["shown"]["RotateGuide"], false);
  // Checked again later, because a guide shown with a delay would pass the first check.
  EXPECT_EQ(s["later"]["shown"]["RotateGuide"], false);
}

// charged is the price of the first use, and next the price that use leaves, twice as much.
struct BoosterCase {
  const char* button;
  const char* price;
  int charged, next;
};

TEST(AcceptanceCutShort, BoostersChargeOnceForQuickTapsAndDoNothingWhileSwitchedOff) {
  const BoosterCase cases[] = {{"DeleteButton", "deletePrice", 25, 50},
                               {"BoompButton", "boompPrice", 100, 200}};
  for (const BoosterCase& c : cases) {
    SCOPED_TRACE(c.button);
    std::string click = std::string("click ") + c.button;
    Script s;
    s.Add({"store set diamond 1000"}).Add(kToPlay);
    // The second tap comes one frame after the first and must not charge: 1000 - 25 = 975, where
    // two uses would leave 925. The 30 frames that follow let the new piece settle, so that the
    // later press fails for the pause alone.
    s.Add({click, "frame", click, "frame"}).Dump("twice").Add({"frames 30"});
    s.Add({"click PauseButton", "frame", click, "frame"}).Dump("paused");
    s.Run();

    json& twice = s["twice"];
    EXPECT_EQ(twice["diamond"], 1000 - c.charged);
    EXPECT_EQ(twice[c.price], c.next);
    json& paused = s["paused"];
    EXPECT_EQ(paused["state"], "Home_Pause") << "no \"not enough\" screen";
    EXPECT_EQ(paused["diamond"], 1000 - c.charged);
    EXPECT_EQ(paused[c.price], c.next);
  }
}

}  // namespace
}  // namespace quintet::test::acceptance
