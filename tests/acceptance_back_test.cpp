// Acceptance tests of the ways back to the game and on from a finished one, through
// the real driver: resume from pause with the same piece, close on the not-enough
// screen, resume over a finished game, the shop from the game-over screen, and what
// the game-over screen says.
#include <string>

#include "tests/acceptance_script.h"

namespace quintet::test::acceptance {
namespace {

TEST(AcceptanceBack, ResumeAndCloseReturnToTheGameWithTheSamePiece) {
  struct Case {
    const char* name;
    Lines open;  // from play to the screen over the game
    Lines back;  // the control that returns
    const char* over;
  };
  const Case cases[] = {
      {"pause", {"click PauseButton", "frame"}, {"click ResumeButton", "frames 30"}, "Home_Pause"},
      {"not enough",
       {"click BoompButton", "frame"},
       {"click notEnough/CloseButton", "frames 30"},
       "NotEnough"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Script s;
    s.Add({"random queue 50 1 2"}).Add(kToPlay).Dump("play");
    s.Add(c.open).Dump("over").Add(c.back).Dump("back");
    s.Run();
    EXPECT_EQ(s["over"]["state"], c.over);
    EXPECT_EQ(s["back"]["state"], "UserPlay");
    EXPECT_EQ(s["back"]["piece"]["cells"], s["play"]["piece"]["cells"]) << "the same piece";
    EXPECT_EQ(s["back"]["flags"]["newblock"], false) << "the piece can be dragged";
  }
}

TEST(AcceptanceBack, ResumeOnAFinishedGameReturnsToTheGameOverScreen) {
  View v = ViewOf(1080, 1920);
  Script s;
  ChainToGameOver(s, v).Add({"run 0.5"}).Dump("over");
  s.Add({"click PauseButton", "frame"}).Dump("paused");
  s.Add({"click ResumeButton", "frames 30"}).Dump("resumed");
  s.Run();
  ASSERT_EQ(s["over"]["state"], "Home_GameOver");
  ASSERT_EQ(s["paused"]["state"], "Home_Pause");
  ExpectScreen(s["resumed"], "Home_GameOver", &s["paused"]);
  EXPECT_EQ(s["resumed"]["board"], s["over"]["board"]);
  EXPECT_EQ(s["resumed"]["piece"]["cells"], s["over"]["piece"]["cells"]) << "no new piece";
}

TEST(AcceptanceBack, TheGameOverScreenSaysSoAndItsShopButtonOpensTheShop) {
  View v = ViewOf(1080, 1920);
  Script s;
  s.Add({"store set best 1"});
  ChainToGameOver(s, v).Add({"run 0.5"}).Dump("over");
  s.Add({"click buttons/ShopButton", "frame"}).Dump("shop");
  s.Add({"click shopDialog/CloseButton", "frame"}).Dump("back");
  s.Run();
  ASSERT_EQ(s["over"]["state"], "Home_GameOver");
  EXPECT_EQ(s["shop"]["state"], "Shop_Dialog");
  EXPECT_EQ(s["back"]["state"], "Home_GameOver") << "closed, the shop goes back where it opened";
}

}  // namespace
}  // namespace quintet::test::acceptance
