// How to play: a front end offers the guide to a store that holds nothing yet,
// the driver's fresh store sees none, and a store that asks for it shows its
// steps over the play screen to the pointer, the keys and the screen reader alike.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/store.h"
#include "game/flow/HowToPlay.h"
#include "tests/acceptance_script.h"

namespace quintet::test::acceptance {
namespace {

bool Has(const Lines& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(HowToPlay, AFrontEndOffersTheGuideOnlyToAStoreThatHoldsNothing) {
  struct Case {
    std::map<std::string, int> kept;
    int offered;
  };
  // The last two rows already hold the guide's own key, and Offer must leave that value alone. The
  // extra key "12" in the last one shows that other saved data does not cancel a guide still due.
  const Case cases[] = {
      {{}, HowToPlay::kDue},
      {{{"bestScore", 120}}, HowToPlay::kSeen},  // played before the guide existed
      {{{HowToPlay::kKey, HowToPlay::kSeen}}, HowToPlay::kSeen},
      {{{HowToPlay::kKey, HowToPlay::kDue}, {"12", 3}}, HowToPlay::kDue},
  };
  for (const Case& c : cases) {
    eng::MemoryStore store;
    for (const auto& [key, value] : c.kept) store.Set(key, value);
    HowToPlay::Offer(store);
    // A missing key reads as -1, so the row with just a best score passes if Offer really wrote
    // kSeen, not if it left the key out.
    EXPECT_EQ(store.Get(HowToPlay::kKey, -1), c.offered) << c.kept.size() << " keys";
  }
}

TEST(HowToPlay, TheDriversFreshStoreShowsNoGuideAndNoControl) {
  Script s;
  s.Add({"start", "frame 1"}).Dump("home").Add({"click PlayButton", "frames 30"}).Dump("play");
  s.Run();
  EXPECT_FALSE(Has(StopPaths(s["home"]), "HowToPlayButton"));
  EXPECT_EQ(s["play"]["focus"], "NewBlock");
  // Starting play must not write the key either: an absent key means no guide, and it has to stay
  // absent.
  EXPECT_FALSE(s["play"]["store"].contains(HowToPlay::kKey));
}

TEST(HowToPlay, EveryStepIsShownAndSaidThenPlayBegins) {
  Script s;
  s.Add({"store set howToPlay 1"}).Add(kToPlay).Dump("step 1");
  // Step 1 is up as soon as play opens, so the loop starts at 2. With five steps it presses enter
  // four times, and the press after the loop leaves the last step.
  for (int i = 2; i <= HowToPlay::kSteps; ++i)
    s.Add({"key enter", "frame"}).Dump("step " + std::to_string(i));
  s.Add({"key enter", "frames 2"}).Dump("played");
  s.Add({"key p", "frames 20", "click HomeButton", "frames 30"}).Dump("home");
  s.Run();
  for (int i = 1; i <= HowToPlay::kSteps; ++i) {
    json& d = s["step " + std::to_string(i)];
    EXPECT_EQ(StopPaths(d), (Lines{"Guide/SkipButton", "Guide/NextButton"})) << i;
    EXPECT_EQ(d["focus"], "Guide/NextButton") << i;
    // Guards the back() below, which needs an element. The dumps count steps from 1 and Said from
    // 0, so "step 1" is compared with Said(0).
    ASSERT_FALSE(d["announced"].empty()) << i;
    EXPECT_EQ(d["announced"].back(), HowToPlay::Said(i - 1));
  }
  EXPECT_EQ(s["step 5"]["stops"][1]["name"], "Start playing");
  EXPECT_EQ(s["played"]["focus"], "NewBlock");
  EXPECT_EQ(s["played"]["store"][HowToPlay::kKey], HowToPlay::kSeen);
  EXPECT_TRUE(Has(StopPaths(s["home"]), "HowToPlayButton"));
}

TEST(HowToPlay, EscapeOrSkipEndsItAndHowToPlayShowsItAgainFromItsFirstStep) {
  Script s;
  s.Add({"store set howToPlay 1"}).Add(kToPlay);
  // Enter moves on to the second step before escape, so the later check for Said(0) tells a
  // restart from the first step apart from a resume at the second.
  s.Add({"key enter", "frame", "key escape", "frames 2"}).Dump("escaped");
  s.Add({"key p", "frames 20", "click HomeButton", "frames 30"});
  s.Add({"click HowToPlayButton", "frames 30"}).Dump("again");
  s.Add({"click Guide/SkipButton", "frames 2"}).Dump("skipped");
  s.Run();
  EXPECT_EQ(s["escaped"]["state"], "UserPlay");
  EXPECT_EQ(s["escaped"]["focus"], "NewBlock");
  EXPECT_EQ(s["escaped"]["store"][HowToPlay::kKey], HowToPlay::kSeen);
  EXPECT_EQ(s["again"]["announced"].back(), HowToPlay::Said(0));
  EXPECT_EQ(s["again"]["focus"], "Guide/NextButton");
  EXPECT_EQ(s["skipped"]["focus"], "NewBlock");
  EXPECT_EQ(s["skipped"]["store"][HowToPlay::kKey], HowToPlay::kSeen);
}

TEST(HowToPlay, ADragUnderTheGuideDropsNoPiece) {
  View v = ViewOf(eng::kLogicalWidth, eng::kLogicalHeight);
  Script s;
  s.Add({"store set howToPlay 1"}).Add(kToPlay).Dump("before");
  s.Add(Drop(v, Cell(2, 2))).Dump("after");
  s.Run();
  EXPECT_EQ(s["after"]["board"], s["before"]["board"]);
  // Focus still on the guide's button shows that the drag did not close the guide either.
  EXPECT_EQ(s["after"]["focus"], "Guide/NextButton");
}

// The bound keys wait under the guide: a delete or a bomb bought, the sound
// switched or the game paused behind its card would be a surprise.
TEST(HowToPlay, TheBoostersSoundAndPauseKeysWaitUnderTheGuide) {
  for (const char* key : {"d", "b", "m", "p"}) {
    SCOPED_TRACE(key);
    Script s;
    // Diamonds are put in the store so that a booster key that got through would have something to
    // spend; an unchanged 300 then means no purchase.
    s.Add({"store set howToPlay 1", "store set diamond 300"}).Add(kToPlay).Dump("before");
    s.Add({std::string("key ") + key, "frames 10"}).Dump("after");
    s.Run();
    EXPECT_EQ(s["after"]["state"], s["before"]["state"]);
    EXPECT_EQ(s["after"]["store"]["diamond"], 300);
    EXPECT_EQ(s["after"]["store"]["soundOn"], s["before"]["store"]["soundOn"]);
    EXPECT_EQ(s["after"]["focus"], "Guide/NextButton");
  }
}

TEST(HowToPlay, AStoredValueItNeverWritesIsSaidInOneLineAndCountsAsSeen) {
  Script s;
  s.Add({"store set howToPlay 7"}).Add(kToPlay).Dump("play");
  s.Run();
  Lines errors;
  // The whole list of errors is compared, so a second report of the same value, or an unrelated
  // error, fails the test too.
  for (const json& e : s["play"]["errors"]) errors.push_back(e);
  EXPECT_EQ(errors,
            (Lines{"Saved \"howToPlay\" holds 7, which is neither 0 nor 1; it loads as 0."}));
  EXPECT_EQ(s["play"]["focus"], "NewBlock");
}

}  // namespace
}  // namespace quintet::test::acceptance
