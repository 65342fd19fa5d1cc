// Acceptance tests of the services through the real driver: the ad requests at start,
// rewarded videos, interstitials at game over and their retries, and push messages.
#include <string>
#include <utility>
#include <vector>

#include "game/services/AdMediator.h"
#include "tests/acceptance_script.h"

namespace quintet::test::acceptance {
namespace {

// Two dumps split asking from answering: "start" is taken before any frame has run, so it holds
// the requests alone, and the single frame after it delivers every answer.
TEST(AcceptanceServices, StartUpAsksForTheBannerTheInterstitialAndBothVideosInOrder) {
  Script s;
  s.Add({"start"}).Dump("start").Add({"frame"}).Dump("answered");
  s.Run();
  // The expected log lines are built from the ids the mediator itself reads, so the test doesn't
  // depend on which ids are configured.
  AdMediator::Units u = AdMediator::ReadUnits();
  EXPECT_EQ(s["start"]["log"], json::array({"init", "loadBanner"}));
  // Compares the whole object, so a request of another kind or a second request of the same kind
  // fails as well.
  EXPECT_EQ(s["start"]["ads"]["requests"],
            json({{"banner", 1}, {"interstitial", 1}, {"rewarded0", 1}, {"rewarded1", 1}}));
  // The simulated SDK answers loads in the order they were asked for.
  const std::string all = "OnInterstitialAllLoadedEvent: " + u._interstitialAdUnit +
                          "OnInterstitialAllLoadedEvent::  isLoadedSucces:True";
  EXPECT_EQ(s["answered"]["log"],
            json::array({"OnAdLoadedEvent: " + u._bannerAdUnit + " height: 50",
                         "OnInterstitialLoadedEvent: " + u._interstitialAdUnit, all,
                         "OnRewardedVideoLoadedEvent: " + u._rewardedVideoAdUnits[0],
                         "OnRewardedVideoLoadedEvent: " + u._rewardedVideoAdUnits[1]}));
  EXPECT_EQ(s["answered"]["ads"]["bannerShown"], true);
}

struct VideoCase {
  const char* name;
  Lines toScreen;
  // This is a key of the dump's "shows" and "requests" counters, not the ad unit id that the log
  // lines carry.
  const char* unit;  // the rewarded unit that the screen asks for
};

TEST(AcceptanceServices, AWatchedRewardedVideoPaysTwentyDiamonds) {
  const VideoCase cases[] = {
      {"from the shop", {"start", "frame 1", "click buttons/ShopButton", "frame"}, "rewarded1"},
      {"from the pause screen",
       {"start", "frame 1", "click PlayButton", "frames 30", "click PauseButton", "frame"},
       "rewarded0"},
  };
  for (const VideoCase& c : cases) {
    SCOPED_TRACE(c.name);
    Script s;
    // Starting from 5 rather than nothing shows that the reward is added to the balance: 5 + 20 =
    // 25.
    s.Add({"store set diamond 5"}).Add(c.toScreen).Add({"click AdsButton", "frame"}).Dump("asked");
    // The balance is checked in "paid", but the DiamondCount label only a frame later, so the two
    // need not change in the same frame.
    s.Add({"ads watch", "frame"}).Dump("paid").Add({"frame"}).Dump("shown");
    s.Run();
    json& asked = s["asked"];
    EXPECT_EQ(asked["state"], "ComPlay_VideoAds");
    EXPECT_EQ(asked["ads"]["showing"], "rewarded");
    EXPECT_EQ(asked["ads"]["shows"][c.unit], 1);
    json& paid = s["paid"];
    EXPECT_EQ(paid["diamond"], 25);
    EXPECT_EQ(paid["store"]["diamond"], 25);
    EXPECT_EQ(paid["labels"]["DiamondAddCount"], "+20");
    EXPECT_EQ(paid["shown"]["DiamondAddCount"], true);
    // One request comes from start-up and the second from the replacement, hence 2.
    EXPECT_EQ(paid["ads"]["requests"][c.unit], 2) << "the watched video is replaced";
    EXPECT_EQ(s["shown"]["labels"]["DiamondCount"], "25");
  }
}

// An ad SDK may send a reward unasked, or twice: the game pays one reward for each
// video it shows, and says once what it turned down.
TEST(AcceptanceServices, AVideosRewardPaysOnceAndOnlyForAVideoTheGameShows) {
  AdMediator::Units u = AdMediator::ReadUnits();
  // The shop plays the second rewarded unit, so a reward for the first one doesn't match the video
  // on screen.
  const std::string shop = u._rewardedVideoAdUnits[1], other = u._rewardedVideoAdUnits[0];
  const Lines video = {"start", "frame 1",         "click buttons/ShopButton",
                       "frame", "click AdsButton", "frame"};
  // Each script stops just before the reward under test; the loop below sends that last event
  // itself.
  struct Case {
    const char* name;
    Lines toReward;
    std::string unit;
    int diamond;  // once the reward has come
  };
  // In the last case the script already holds one valid reward, which takes 5 to 25, so the loop's
  // event is the second one and must leave 25 alone.
  const std::vector<Case> cases = {
      {"on the home screen, no video shown", {"start", "frame 1"}, shop, 5},
      {"while the shop's video plays, for the other unit", video, other, 5},
      {"after the video was closed early", Then(video, {"ads close", "frame"}), shop, 5},
      {"twice for the video on screen", Then(video, {"ads event reward " + shop}), shop, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Script s;
    s.Add({"store set diamond 5"}).Add(c.toReward).Dump("before");
    s.Add({"ads event reward " + c.unit, "frame"}).Dump("after");
    s.Run();
    // No error may exist yet, otherwise the single one expected afterwards could not be pinned on
    // the last event. In the last case this also shows that the first reward was accepted.
    EXPECT_EQ(s["before"]["errors"], json::array());
    EXPECT_EQ(s["after"]["diamond"], c.diamond);
    EXPECT_EQ(s["after"]["store"]["diamond"], c.diamond);
    ASSERT_EQ(s["after"]["errors"].size(), 1u);
    EXPECT_EQ(s["after"]["errors"][0],
              "A video's reward pays nothing: the game shows no rewarded video of the unit \"" +
                  c.unit + "\" that has not paid yet.");
  }
}

// The diamonds the game paid are seen first: the ad comes once the gain has
// been up for a while.
TEST(AcceptanceServices, AGameOverShowsAReadyInterstitialOrAsksForOneOnceItsGainWasSeen) {
  View v = ViewOf(eng::kLogicalWidth, eng::kLogicalHeight);
  for (bool filled : {true, false}) {
    SCOPED_TRACE(filled);
    Script s;
    // The fill must be set before "start", because start-up already asks for an interstitial. With
    // it off, that load fails and none is ready at game over.
    s.Add({std::string("ads fill interstitial ") + (filled ? "on" : "off")});
    s.Add(Store(NearlyFull())).Add(kToPlay).Dump("play");
    // The drop fills the only free cell and ends the game. Settling for one frame instead of the
    // default half second keeps the clock close to the game over: "gain" is about 1.5 s after it
    // and "over" about 2.1 s, so the ad must come between the two.
    s.Add(Drop(v, Cell(2, 2), "frame")).Add({"run 1.5"}).Dump("gain");
    s.Add({"run 0.6"}).Dump("over");
    s.Run();
    json& ads = s["over"]["ads"];
    ASSERT_EQ(s["gain"]["state"], "Home_GameOver");
    EXPECT_EQ(s["gain"]["ads"]["showing"], json());
    EXPECT_EQ(s["gain"]["ads"]["requests"]["interstitial"],
              s["play"]["ads"]["requests"]["interstitial"]);
    EXPECT_GT(s["gain"]["diamondAddAlpha"].get<double>(), 0.3);
    ASSERT_EQ(s["over"]["state"], "Home_GameOver");
    EXPECT_EQ(ads["shows"]["interstitial"], filled ? 1 : 0);
    EXPECT_EQ(ads["showing"], filled ? json("interstitial") : json());
    EXPECT_EQ(ads["requests"]["interstitial"],
              s["play"]["ads"]["requests"]["interstitial"].get<int>() + (filled ? 0 : 1));
  }
}

TEST(AcceptanceServices, PausingAndResumingAFinishedGameAsksForNoMoreInterstitials) {
  // The scripts send no "screen" line, so the drag's pixels are worked out for the logical size.
  View v = ViewOf(eng::kLogicalWidth, eng::kLogicalHeight);
  for (bool filled : {true, false}) {
    SCOPED_TRACE(filled);
    Script s;
    s.Add({std::string("ads fill interstitial ") + (filled ? "on" : "off")});
    // 2.5 s is long enough for the ad or the request to have come, so "over" is a settled
    // baseline.
    s.Add(Store(NearlyFull())).Add(kToPlay).Add(Drop(v, Cell(2, 2), "run 2.5")).Dump("over");
    // A shown ad has to be closed before the buttons are used; its replacement is requested after
    // the "over" dump, which is why one more request is expected below.
    if (filled) s.Add({"ads close", "frame"});
    for (int i = 0; i < 3; ++i) {
      // Each round enters the game over screen again and waits as long as the first time, so a
      // repeated ad or request would show. The timed waits add up to 11.5 s, short of the 15 s
      // after which a failed load is retried, so no retry disturbs the counts.
      s.Add({"click PauseButton", "frame", "run 0.5", "click ResumeButton", "frame", "run 2.5"});
      s.Dump(std::to_string(i));
    }
    s.Run();
    json& over = s["over"]["ads"];
    ASSERT_EQ(s["over"]["state"], "Home_GameOver");
    ASSERT_EQ(over["shows"]["interstitial"], filled ? 1 : 0);
    for (int i = 0; i < 3; ++i) {
      json& now = s[std::to_string(i)];
      EXPECT_EQ(now["state"], "Home_GameOver") << i;
      EXPECT_EQ(now["ads"]["shows"]["interstitial"], over["shows"]["interstitial"]) << i;
      // A null value means that no ad is on screen.
      EXPECT_EQ(now["ads"]["showing"], json()) << i;
      // A shown one is replaced once; a missing one was asked for once.
      EXPECT_EQ(now["ads"]["requests"]["interstitial"],
                over["requests"]["interstitial"].get<int>() + (filled ? 1 : 0))
          << i;
    }
  }
}

struct RetryCase {
  const char* name;
  Lines failure;  // ends with the frame that delivers the all-sources failure
  int retries;
  // The value expected of the dump's "isStartLoad" at the end: false once all three retries have
  // failed, true when a retry has loaded.
  bool idleAtEnd;
};

TEST(AcceptanceServices, AnAllSourcesFailureRetriesAtMostThreeTimesFifteenSecondsApart) {
  std::string unit = AdMediator::ReadUnits()._interstitialAdUnit;
  // In the first case nothing ever fills, so all three retries are used up. In the second the
  // sources do fill and the failure is only an injected event, so the first retry succeeds and
  // ends the series.
  const RetryCase cases[] = {
      {"no source fills", {"ads fill interstitial off", "start", "frame"}, 3, false},
      {"the first retry loads",
       {"start", "frame", "ads event interstitial-all-loaded false " + unit, "frame"},
       1,
       true},
  };
  for (const RetryCase& c : cases) {
    SCOPED_TRACE(c.name);
    Script s;
    s.Add(c.failure);
    // Three windows around 15, 30 and 45 s after the failure, and quiet between.
    for (int k = 0; k < 3; ++k) {
      // The first wait is 14.8 s and the later ones 14.6 s, because each 0.4 s window has already
      // run 0.2 s past its mark. The windows are thus 14.8 to 15.2, 29.8 to 30.2 and 44.8 to 45.2
      // s.
      s.Add({k == 0 ? "run 14.8" : "run 14.6"}).Dump("quiet" + std::to_string(k));
      s.Add({"run 0.4"}).Dump("retry" + std::to_string(k));
    }
    // Another 60 s leaves room for four more intervals, so a fourth retry would be logged here.
    s.Add({"run 60"}).Dump("end");
    s.Run();
    for (int k = 0; k < 3; ++k) {
      std::string name = "loadNum" + std::to_string(k);
      EXPECT_EQ(CountOf(s["quiet" + std::to_string(k)]["log"], name), 0u) << name;
      // The log numbers retries from 0, so a case with one retry logs "loadNum0" and nothing in
      // the later windows.
      EXPECT_EQ(CountOf(s["retry" + std::to_string(k)]["log"], name), k < c.retries ? 1u : 0u)
          << name;
    }
    Lines all = s.Log();
    // Matching the prefix counts retries of whatever number, including ones logged outside the
    // windows.
    EXPECT_EQ(std::count_if(all.begin(), all.end(),
                            [](const std::string& l) { return l.rfind("loadNum", 0) == 0; }),
              c.retries);
    EXPECT_EQ(s["end"]["ads"]["loadNum"], c.retries);
    EXPECT_EQ(s["end"]["ads"]["isStartLoad"], c.idleAtEnd);
  }
}

TEST(AcceptanceServices, APushTokenIsNeverLogged) {
  Script s;
  s.Add({"start", "frame"}).Dump("start");
  // The token has a recognisable beginning that the checks below can search for.
  s.Add({"push token SECRET-7f3a", "push message someone"}).Dump("pushed");
  s.Run();
  json& pushed = s["pushed"];
  EXPECT_EQ(pushed["push"]["subscribed"], true);
  // Asserted, because the next check reads the second line by index. What the first line says is
  // left open, as long as the token is not in it.
  ASSERT_EQ(pushed["log"].size(), 2u) << "one line for the token, one for the message";
  EXPECT_EQ(pushed["log"][1], "Received a new message from: someone");
  // Error lines are searched too, and only for the token's beginning, so a shortened token would
  // also be found.
  for (const char* field : {"log", "errors"})
    for (const json& line : pushed[field])
      EXPECT_EQ(line.get<std::string>().find("SECRET"), std::string::npos) << line;
}

}  // namespace
}  // namespace quintet::test::acceptance
