// Acceptance tests of the game's flow through the real driver: the logo, the hand-over
// to the player, every flow button on unfinished and finished games, the shop, and
// the places of the buttons that move.
#include <string>
#include <utility>
#include <vector>

#include "tests/acceptance_script.h"

namespace quintet::test::acceptance {
namespace {

// --- Start-up ----------------------------------------------------------------------

TEST(AcceptanceFlow, TheLogoShowsOnWhiteAndGivesWayToHomeAtOneSecond) {
  Script s;
  // The steps add up to 0.75 s at the second dump and to 1.0 s at the third, so the change of
  // screen is pinned between them. All three steps are exact binary fractions, so their sum
  // carries no rounding that could leave it just short of one second.
  s.Add({"start"}).Dump("logo").Add({"frame 0.5", "frame 0.25"}).Dump("late");
  s.Add({"frame 0.25"}).Dump("home");
  s.Run();
  ExpectScreen(s["logo"], "Logo", nullptr);
  EXPECT_EQ(s["logo"]["background"], json::array({1, 1, 1, 1}));
  EXPECT_EQ(s["late"]["state"], "Logo") << "0.75 s of logo";
  ExpectScreen(s["home"], "Home_First", &s["late"]);
  EXPECT_NEAR(s["home"]["time"].get<double>(), 1.0, 1e-9);
  EXPECT_EQ(s["home"]["background"], kDark);
}

// Dumps fifteen successive frames, named by their number, then looks for the first one whose piece
// no longer fades in. The length of the grow-in is therefore not fixed here; it only has to end
// within those frames.
TEST(AcceptanceFlow, PlayShowsTheNewPieceGrowingInThenHandsTheGameToThePlayer) {
  constexpr int kFrames = 15;
  Script s;
  s.Add({"start", "frame 1"}).Dump("home").Add({"click PlayButton", "frame"}).Dump("0");
  for (int i = 1; i < kFrames; ++i) s.Add({"frame"}).Dump(std::to_string(i));
  s.Run();
  ExpectScreen(s["0"], "ComPlay_NewBlock", &s["home"]);
  EXPECT_EQ(s["0"]["flags"]["newblock"], true);

  // The piece grows in while the state waits, and the frame it ends the player has it.
  int handedOver = -1;
  for (int i = 0; i < kFrames && handedOver < 0; ++i) {
    json& d = s[std::to_string(i)];
    if (d["piece"]["fadeIn"] == true) {
      EXPECT_EQ(d["state"], "ComPlay_NewBlock") << i;
      EXPECT_LT(d["piece"]["scale"][0].get<double>(), 0.8) << i;
    } else {
      handedOver = i;
    }
  }
  // Stops the test for two outcomes: -1, where the piece was still growing in the last dump, and
  // 0, where it was not growing in the first. It also guards the lookup of handedOver - 1 below,
  // which needs a frame before the hand-over.
  ASSERT_GT(handedOver, 0) << "the grow-in did not end";
  json& play = s[std::to_string(handedOver)];
  ExpectScreen(play, "UserPlay", &s[std::to_string(handedOver - 1)]);
  EXPECT_EQ(play["piece"]["scale"], json::array({1, 1, 1}));
  for (const char* flag :
       {"newblock", "PauseButton", "DiamondBGButton", "DeleteButton", "BoompButton"})
    EXPECT_EQ(play["flags"][flag], false) << flag;
}

// --- The flow buttons -------------------------------------------------------------

TEST(AcceptanceFlow, FlowButtonsOnAnUnfinishedGame) {
  View v = ViewOf(eng::kLogicalWidth, eng::kLogicalHeight);
  // A lone 1 dropped on 12 merges with the 1s on 7 and 13 (3 points); cell 0 marks
  // the board. Pieces: one-cell 1, two-cell, then one-cell 1 (home), two-cell (replay).
  Script s;
  // Cells are numbered x + 5 * y, so the drop at (2, 2) lands on 12, with 7 at (2, 1) below it and
  // 13 at (3, 2) to its right. The queue has to be set before the first piece is drawn, since the
  // order of its values decides which piece each later step gets.
  s.Add(Store({{0, 5}, {7, 1}, {13, 1}})).Add({"random queue 0 1 50 0 1 50"});
  s.Add(kToPlay).Add(Drop(v, Cell(2, 2), "run 1")).Dump("scored");
  s.Add({"click PauseButton", "frame"}).Dump("pause");
  s.Add({"click PauseButton", "frame"}).Dump("pausedAgain");
  s.Add({"click HomeButton", "frame"}).Dump("home");
  s.Add({"click PlayButton", "frame"}).Dump("resumed").Add({"frames 30"}).Dump("play");
  s.Add({"click DiamondBGButton", "frame"}).Dump("diamondPause");
  // An unfinished game asks before it is thrown away, so replay takes two presses here, the second
  // on the dialog's button. The finished games further down restart on the first press.
  s.Add({"click ReplayButton", "frame", "click ConfirmDialog/NewGameButton", "frame"})
      .Dump("replay");
  s.Run();

  json& scored = s["scored"];
  ASSERT_EQ(scored["state"], "UserPlay");
  ASSERT_EQ(scored["score"], 3);
  // The once field tells the pieces apart: false for the two-cell piece, true for the one-cell
  // one. With the queue above it reads false after the drop, true from home through the resumed
  // game, and false again after replay, so a piece drawn too often or too seldom shows up.
  ASSERT_EQ(scored["piece"]["once"], false);

  ExpectScreen(s["pause"], "Home_Pause", &scored);
  for (const char* flag : {"PauseButton", "DiamondBGButton", "DeleteButton", "BoompButton"})
    EXPECT_EQ(s["pause"]["flags"][flag], true) << flag;
  EXPECT_EQ(s["pausedAgain"]["state"], "Home_Pause") << "a disabled pause button does nothing";

  // Home keeps the board and makes a new piece; play goes on with both.
  json& home = s["home"];
  ExpectScreen(home, "Home_First", &s["pausedAgain"]);
  EXPECT_EQ(home["board"], scored["board"]);
  EXPECT_EQ(home["piece"]["once"], true) << "home made a new piece";
  ExpectScreen(s["resumed"], "ComPlay_NewBlock", &home);
  EXPECT_EQ(s["play"]["state"], "UserPlay");
  EXPECT_EQ(s["play"]["board"], scored["board"]);
  EXPECT_EQ(s["play"]["score"], 3);
  EXPECT_EQ(s["play"]["piece"]["once"], true) << "play went on with the piece home made";

  ExpectScreen(s["diamondPause"], "Home_Pause", &s["play"]);

  // Replay, once the new game is confirmed, starts it on an empty board; the best
  // score stays.
  json& replay = s["replay"];
  ExpectScreen(replay, "ComPlay_NewBlock", &s["diamondPause"]);
  // The cleared game has to show in three places: the board, its mirror and the saved cells, which
  // are stored one by one under the cell number as text. A clear that missed the store would bring
  // old values back at the next start.
  EXPECT_TRUE(AllEmpty(replay["board"]));
  EXPECT_TRUE(AllEmpty(replay["mirror"]));
  for (int i = 0; i < kCellCount; ++i) EXPECT_EQ(replay["store"][std::to_string(i)], 0) << i;
  EXPECT_EQ(replay["score"], 0);
  EXPECT_EQ(replay["labels"]["Score"], "0");
  EXPECT_EQ(replay["best"], 3);
  EXPECT_EQ(replay["maxData"], 2);
  EXPECT_EQ(replay["piece"]["once"], false) << "replay made a new piece";
}

// A path out of a finished game, walked click by click. The test takes the last click as the one
// that begins a new game, so a path must end on a control that does.
struct FinishedCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> clicks;  // control, state entered
};

TEST(AcceptanceFlow, FlowButtonsOnAFinishedGame) {
  View v = ViewOf(eng::kLogicalWidth, eng::kLogicalHeight);
  const FinishedCase cases[] = {
      {"home, then play", {{"HomeButton", "Home_First"}, {"PlayButton", "ComPlay_NewBlock"}}},
      {"replay", {{"ReplayButton", "ComPlay_NewBlock"}}},
      {"pause, then replay", {{"PauseButton", "Home_Pause"}, {"ReplayButton", "ComPlay_NewBlock"}}},
  };
  for (const FinishedCase& c : cases) {
    SCOPED_TRACE(c.name);
    Script s;
    s.Add(Store(NearlyFull())).Add(kToPlay).Add(Drop(v, Cell(2, 2), "frame")).Dump("over");
    s.Refused("click MoniterButton");  // no screen shows the monitor button
    for (size_t i = 0; i < c.clicks.size(); ++i)
      s.Add({"click " + c.clicks[i].first, "frame"}).Dump(std::to_string(i));
    s.Run();

    json* before = &s["over"];
    ASSERT_EQ((*before)["state"], "Home_GameOver");
    for (size_t i = 0; i < c.clicks.size(); ++i) {
      json& now = s[std::to_string(i)];
      ExpectScreen(now, c.clicks[i].second, before);
      // For "home, then play" this is false at Home_First, where the full board must still be
      // there, and true at ComPlay_NewBlock, where it must be empty. In the one-click replay path
      // the first click is already the last.
      bool last = i + 1 == c.clicks.size();
      // Only the play button and replay clear the finished board.
      EXPECT_EQ(AllEmpty(now["mirror"]), last) << c.clicks[i].first;
      if (last) {
        EXPECT_EQ(now["score"], 0);
        EXPECT_FALSE(now["piece"]["cells"].empty()) << "a new piece for the new game";
      }
      before = &now;
    }
  }
}

TEST(AcceptanceFlow, TheShopOpensFromHomeAndInPlaceOverNotEnough) {
  Script s;
  s.Add({"start", "frame 1"}).Dump("home");
  s.Add({"click buttons/ShopButton", "frame"}).Dump("shop");
  s.Add({"click shopDialog/CloseButton", "frame"}).Dump("closed");
  s.Add({"click PlayButton", "frames 30", "click DeleteButton", "frame"}).Dump("notEnough");
  s.Add({"click StoreButton", "frame"}).Dump("inPlace");
  s.Add({"click shopDialog/CloseButton", "frame"}).Dump("back");
  s.Run();

  ExpectScreen(s["shop"], "Shop_Dialog", &s["home"]);
  // This flag runs the other way round from the PauseButton flag, which is true while a press does
  // nothing: it is false while the shop is open and true again once the shop is closed.
  EXPECT_EQ(s["shop"]["flags"]["ShopDialog"], false);
  ExpectScreen(s["closed"], "Home_First", &s["shop"]);
  EXPECT_EQ(s["closed"]["flags"]["ShopDialog"], true);

  json& notEnough = s["notEnough"];
  ExpectScreen(notEnough, "NotEnough", nullptr);
  EXPECT_EQ(notEnough["shown"]["StoreButton"], true);
  json& inPlace = s["inPlace"];
  EXPECT_EQ(inPlace["state"], "NotEnough") << "the shop opens without a state change";
  const std::vector<std::pair<const char*, bool>> opened = {{"ShopDialog", true},
                                                            {"PauseDialog", false},
                                                            {"NouEnoughHnit", false},
                                                            {"StoreButton", false},
                                                            {"AdsButton", true}};
  for (auto [element, shown] : opened) EXPECT_EQ(inPlace["shown"][element], shown) << element;
  EXPECT_EQ(inPlace["flags"]["ShopDialog"], false);
  EXPECT_EQ(inPlace["placed"]["AdsButton"], json::array({540, 538}));
  // Closing asks for ComPlay_NewBlock; the piece, grown in long ago, hands over at once.
  ExpectScreen(s["back"], "UserPlay", &inPlace);
}

struct ShopVideoCase {
  const char* from;
  Lines open;         // from the start to the open shop
  const char* state;  // where closing the shop goes
};

TEST(AcceptanceFlow, AfterTheShopsVideoTheShopClosesBackToWhereItWasOpened) {
  View v = ViewOf(eng::kLogicalWidth, eng::kLogicalHeight);
  Lines over = Store(NearlyFull());
  for (const std::string& l : kToPlay) over.push_back(l);
  for (const std::string& l : Drop(v, Cell(2, 2), "run 2.5")) over.push_back(l);
  over.push_back("click buttons/ShopButton");
  const ShopVideoCase cases[] = {
      {"not enough",
       {"start", "frame 1", "click PlayButton", "frames 30", "click DeleteButton", "frame",
        "click StoreButton"},
       "UserPlay"},
      {"home", {"start", "frame 1", "click buttons/ShopButton"}, "Home_First"},
      {"game over", over, "Home_GameOver"},
  };
  for (const ShopVideoCase& c : cases) {
    for (const char* ending : {"ads watch", "ads close"}) {
      // By touch, or by keys: the shop's ring starts on Close, the video button is next.
      for (bool keys : {false, true}) {
        SCOPED_TRACE(std::string(c.from) + ", " + ending + (keys ? ", keys" : ", touch"));
        Script s;
        s.Add({"ads fill interstitial off"}).Add(c.open).Add({"frame"}).Dump("shop");
        s.Add(keys ? Lines{"key tab", "frame", "key enter"} : Lines{"click AdsButton"});
        s.Add({"frame", ending, "frame"}).Dump("video");
        // After the video the focus is still on the video button, so one step back reaches Close;
        // the touch run names the button directly.
        s.Add(keys ? Lines{"key shift+tab", "frame", "key enter"}
                   : Lines{"click shopDialog/CloseButton"});
        s.Add({"frames 3"}).Dump("closed");
        s.Run();

        ASSERT_EQ(s["video"]["state"], "ComPlay_VideoAds");
        ASSERT_EQ(s["video"]["ads"]["shows"]["rewarded1"], 1);
        // Converted to std::string because both sides are otherwise char pointers, and == on those
        // would compare addresses instead of text. The same holds for c.state below.
        bool watched = std::string(ending) == "ads watch";
        EXPECT_EQ(s["video"]["diamond"], s["shop"]["diamond"].get<int>() + (watched ? 20 : 0));
        json& closed = s["closed"];
        EXPECT_EQ(closed["state"], c.state);
        EXPECT_EQ(closed["shown"]["ShopDialog"], false);
        EXPECT_EQ(closed["flags"]["ShopDialog"], true) << "the next shop button press opens it";
        EXPECT_EQ(closed["shown"]["KeshBlock"], std::string(c.state) != "Home_First");
        EXPECT_EQ(closed["mirror"], s["shop"]["mirror"]) << "the game is kept";
      }
    }
  }
}

struct PlaceCase {
  int w, h;
  std::vector<double> monitor, adsAbove, adsBelow, adsOver;
};

TEST(AcceptanceFlow, TheMonitorAndVideoButtonsStandAtTheirPlaces) {
  // From 1080 by 1920 to 720 by 1280 the screen shrinks to 2/3. The monitor button and the
  // game-over place of the video button shrink with it: 675 becomes 450 and 830 becomes 553.3333.
  // The pause and shop places instead keep their distance from the middle: 960 + 130 = 1090 and
  // 640 + 130 = 770, 960 - 422 = 538 and 640 - 422 = 218.
  const PlaceCase cases[] = {
      {1080, 1920, {675, 1056}, {540, 1090}, {540, 538}, {830, 502}},
      {720, 1280, {450, 704}, {360, 770}, {360, 218}, {553.3333, 334.6667}},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.w);
    View v = ViewOf(c.w, c.h);
    Script s;
    s.Add({"screen " + std::to_string(c.w) + " " + std::to_string(c.h)}).Add(Store(NearlyFull()));
    s.Add(kToPlay).Add({"click PauseButton", "frame"}).Dump("pause");
    // Home keeps the board, so the nearly full game survives the pause, the shop and the second
    // press of play, and one drop still ends it. A single script can thus visit all three places
    // of the video button.
    s.Add({"click HomeButton", "frame", "click buttons/ShopButton", "frame"}).Dump("shop");
    s.Add({"click shopDialog/CloseButton", "frame", "click PlayButton", "frames 30"});
    s.Add(Drop(v, Cell(2, 2), "frame")).Dump("over");
    s.Run();
    EXPECT_EQ(s["pause"]["placed"]["AdsButton"], json(c.adsAbove));
    EXPECT_EQ(s["shop"]["placed"]["AdsButton"], json(c.adsBelow));
    ASSERT_EQ(s["over"]["state"], "Home_GameOver");
    EXPECT_EQ(s["over"]["placed"]["MoniterButton"], json(c.monitor));
    EXPECT_EQ(s["over"]["placed"]["AdsButton"], json(c.adsOver));
  }
}

}  // namespace
}  // namespace quintet::test::acceptance
