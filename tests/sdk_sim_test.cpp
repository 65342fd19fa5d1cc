// The simulated SDKs and the settings store that the front ends hand to the game.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/sdk/sim_ads.h"
#include "engine/sdk/sim_push.h"
#include "engine/sdk/sim_social.h"
#include "engine/settings.h"

namespace {

using eng::sdk::AdKind;
using eng::sdk::SimAds;
using Lines = std::vector<std::string>;

// Exercises the simulated ad, push, social and game-service SDKs and the settings store directly,
// with no engine or scene. The ad tests mostly go through RecordedAds, whose handlers turn events
// into lines of text: a test requests or shows an ad, then calls Deliver and compares the lines
// that came out. The push test instead expects its callbacks to have finished when the call
// returns. The settings store is static and shared, so the test that fills it clears it before and
// after.
std::string Int(float v) {
  // The cast drops the fraction, so a banner height of 90.5 is recorded as "90"; the expected
  // lines below count on that.
  return std::to_string(static_cast<int>(v));
}

// A simulated ad SDK whose every event is recorded as one line of text.
struct RecordedAds {
  SimAds ads;
  Lines events;

  // The handlers capture this, so the object has to stay where it was built: a handler in a copy
  // would still write to the first object's events.
  RecordedAds() {
    ads.RewardedVideoLoaded.Subscribe([this](auto u) { Note("rewarded-loaded " + u); });
    ads.RewardedVideoFailed.Subscribe(
        [this](auto u, auto e) { Note("rewarded-failed " + u + " " + e); });
    ads.RewardedVideoDismissed.Subscribe([this](auto u) { Note("rewarded-dismissed " + u); });
    ads.RewardedVideoReceivedReward.Subscribe(
        [this](auto u, auto l, float a) { Note("reward " + u + " " + l + " " + Int(a)); });
    ads.BannerLoaded.Subscribe(
        [this](auto u, float h, auto t) { Note("banner-loaded " + u + " " + Int(h) + " " + t); });
    ads.BannerFailed.Subscribe([this](auto u, auto e) { Note("banner-failed " + u + " " + e); });
    ads.InterstitialLoaded.Subscribe([this](auto u) { Note("interstitial-loaded " + u); });
    ads.InterstitialFailed.Subscribe(
        [this](auto u, auto e) { Note("interstitial-failed " + u + " " + e); });
    ads.InterstitialShown.Subscribe(
        [this](auto u, auto c) { Note("interstitial-shown " + u + " " + c); });
    ads.InterstitialDismissed.Subscribe([this](auto u) { Note("interstitial-dismissed " + u); });
    // The flag comes before the unit, the same order in which the raw event of this name takes its
    // arguments.
    ads.InterstitialAllLoaded.Subscribe([this](bool ok, auto u) {
      Note(std::string("interstitial-all-loaded ") + (ok ? "true " : "false ") + u);
    });
  }
  void Note(const std::string& line) { events.push_back(line); }
  // The events of one delivery.
  Lines Deliver() {
    // Clearing first drops whatever was recorded earlier, so a test that cares about events fired
    // outside a delivery must look at events before calling this.
    events.clear();
    ads.Deliver();
    return events;
  }
  // An interstitial "I" and a rewarded video "R", loaded and ready.
  void LoadBoth() {
    ads.RequestInterstitial("I", "", "");
    ads.RequestRewardedVideo("R", "", "");
    Deliver();
  }
};

TEST(SimAds, EachLoadIsAnsweredAtTheNextDeliveryByItsKindsFill) {
  struct Case {
    AdKind kind;
    bool filled;
    Lines answer;
  };
  // An interstitial request is answered by two events in one delivery, its own result and then the
  // all-loaded summary. The banner line ends in a space because the text after the height is
  // empty.
  const Case cases[] = {
      {AdKind::Banner, true, {"banner-loaded B 50 "}},
      {AdKind::Banner, false, {"banner-failed B No fill"}},
      {AdKind::Interstitial, true, {"interstitial-loaded I", "interstitial-all-loaded true I"}},
      {AdKind::Interstitial,
       false,
       {"interstitial-failed I No fill", "interstitial-all-loaded false I"}},
      {AdKind::Rewarded, true, {"rewarded-loaded R"}},
      {AdKind::Rewarded, false, {"rewarded-failed R No fill"}},
  };
  for (const Case& c : cases) {
    // The first answer line doubles as the name of the case, so an answer list must not be empty.
    SCOPED_TRACE(c.answer[0]);
    RecordedAds r;
    r.ads.SetFill(c.kind, c.filled);
    if (c.kind == AdKind::Banner) r.ads.CreateBanner("B", eng::sdk::BannerPosition::BottomCenter);
    if (c.kind == AdKind::Interstitial) r.ads.RequestInterstitial("I", "", "");
    if (c.kind == AdKind::Rewarded) r.ads.RequestRewardedVideo("R", "", "");
    // The request itself fires nothing and makes nothing ready; both wait for the delivery.
    EXPECT_TRUE(r.events.empty());
    EXPECT_FALSE(r.ads.IsInterstitialReady("I") || r.ads.IsRewardedVideoReady("R"));
    EXPECT_EQ(r.Deliver(), c.answer);
    bool ready = r.ads.IsInterstitialReady("I") || r.ads.IsRewardedVideoReady("R");
    // Banners have no part in the two ready queries. Their fill is seen below, through BannerShown
    // after a ShowBanner call.
    EXPECT_EQ(ready, c.filled && c.kind != AdKind::Banner);
    // Runs for the other kinds too, where no banner was created, and must then leave BannerShown
    // false.
    r.ads.ShowBanner("B", true);
    EXPECT_EQ(r.ads.BannerShown(), c.filled && c.kind == AdKind::Banner);
    // An answer is given once: a second delivery with no new request is empty.
    EXPECT_TRUE(r.Deliver().empty());
  }
}

TEST(SimAds, AShownAdStaysUpUntilWatchedOrClosed) {
  struct Case {
    const char* name;
    bool interstitial, rewarded, watch;
    Lines shown, ended;
  };
  // A rewarded video has no shown event, hence the empty lists. In the last case a single Watch
  // ends both ads: the reward comes first, then the video's dismissal, then that of the
  // interstitial beneath it.
  const Case cases[] = {
      {"interstitial watched",
       true,
       false,
       true,
       {"interstitial-shown I sim"},
       {"interstitial-dismissed I"}},
      {"rewarded watched", false, true, true, {}, {"reward R reward 1", "rewarded-dismissed R"}},
      {"rewarded closed", false, true, false, {}, {"rewarded-dismissed R"}},
      {"rewarded over an interstitial, watched",
       true,
       true,
       true,
       {"interstitial-shown I sim"},
       {"reward R reward 1", "rewarded-dismissed R", "interstitial-dismissed I"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordedAds r;
    r.LoadBoth();
    // Watch and Close return an error text when no ad is up, even with ads loaded, and an empty
    // string on success.
    EXPECT_NE(r.ads.Watch(), "");
    EXPECT_NE(r.ads.Close(), "");
    if (c.interstitial) r.ads.ShowInterstitial("I");
    if (c.rewarded) r.ads.ShowRewardedVideo("R");
    ASSERT_TRUE(r.ads.Showing());
    // With both ads up, the rewarded video is the one reported.
    EXPECT_EQ(r.ads.ShowingKind(), c.rewarded ? AdKind::Rewarded : AdKind::Interstitial);
    // Showing an interstitial uses it up, so it is no longer ready while it is on screen.
    EXPECT_FALSE(r.ads.IsInterstitialReady("I") && c.interstitial);
    EXPECT_EQ(r.Deliver(), c.shown);
    EXPECT_TRUE(r.ads.Showing());
    // Deliver left the shown lines in events; without this the check after Watch or Close could
    // not tell that those calls fire nothing themselves.
    r.events.clear();
    EXPECT_EQ(c.watch ? r.ads.Watch() : r.ads.Close(), "");
    EXPECT_FALSE(r.ads.Showing());
    EXPECT_TRUE(r.events.empty());
    EXPECT_EQ(r.Deliver(), c.ended);
  }
}

TEST(SimAds, ShowingAnAdThatIsNotReadyShowsNothing) {
  RecordedAds r;
  r.ads.ShowInterstitial("I");
  r.ads.ShowRewardedVideo("R");
  EXPECT_FALSE(r.ads.Showing());
  EXPECT_TRUE(r.Deliver().empty());
}

TEST(SimAds, RequestsMadeDuringADeliveryAreAnsweredAtTheNextOne) {
  RecordedAds r;
  // This second handler asks for a new ad from inside the delivery, as a game does to replace a
  // dismissed one.
  r.ads.InterstitialDismissed.Subscribe([&](auto u) { r.ads.RequestInterstitial(u, "", ""); });
  r.LoadBoth();
  r.ads.ShowInterstitial("I");
  r.Deliver();
  r.ads.Close();
  // The new request is already made at this point, but its answer must not join the delivery that
  // is still running.
  EXPECT_EQ(r.Deliver(), Lines{"interstitial-dismissed I"});
  EXPECT_EQ(r.Deliver(), (Lines{"interstitial-loaded I", "interstitial-all-loaded true I"}));
}

TEST(SimAds, RawEventsAreCheckedAndDeliveredNextWithoutTouchingTheAdsState) {
  struct Case {
    const char* name;
    Lines args;
    std::string event;  // "" when the event must be refused
  };
  // Left-out arguments get defaults: "reward U" pays 1 "reward", a failure says "No fill", a shown
  // interstitial names "sim". Extra words of a failure are joined, so "no", "network" arrives as
  // "no network". Numbers and flags that do not parse, and unknown names such as banner-shown, are
  // refused.
  const Case cases[] = {
      {"reward", {"U"}, "reward U reward 1"},
      {"reward", {"U", "gold", "500"}, "reward U gold 500"},
      {"reward", {"U", "gold", "lots"}, ""},
      {"interstitial-all-loaded", {"false", "U"}, "interstitial-all-loaded false U"},
      {"interstitial-all-loaded", {"maybe", "U"}, ""},
      {"interstitial-all-loaded", {"U"}, ""},
      {"interstitial-loaded", {"U"}, "interstitial-loaded U"},
      {"interstitial-loaded", {}, ""},
      {"interstitial-loaded", {"U", "V"}, ""},
      {"interstitial-failed", {"U", "no", "network"}, "interstitial-failed U no network"},
      {"interstitial-shown", {"U"}, "interstitial-shown U sim"},
      {"interstitial-dismissed", {"U"}, "interstitial-dismissed U"},
      {"rewarded-loaded", {"U"}, "rewarded-loaded U"},
      {"rewarded-failed", {"U"}, "rewarded-failed U No fill"},
      {"rewarded-dismissed", {"U"}, "rewarded-dismissed U"},
      {"banner-loaded", {"U", "90.5", "x"}, "banner-loaded U 90 x"},
      {"banner-loaded", {"U", "tall"}, ""},
      {"banner-failed", {"U", "gone"}, "banner-failed U gone"},
      {"banner-shown", {"U"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordedAds r;
    std::string error = r.ads.Inject(c.name, c.args);
    // An error text and an event exclude each other: exactly one of the two is expected in each
    // case.
    EXPECT_EQ(error.empty(), !c.event.empty()) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_TRUE(r.events.empty());
    EXPECT_EQ(r.Deliver(), c.event.empty() ? Lines{} : Lines{c.event});
    // A raw loaded event reaches the handlers, yet the unit does not become ready to show.
    EXPECT_FALSE(r.ads.IsInterstitialReady("U") || r.ads.IsRewardedVideoReady("U"));
  }
}

TEST(SimAds, SnapshotCountsRewardedUnitsInTheOrderTheGameNamesThem) {
  SimAds ads;
  EXPECT_EQ(ads.Snapshot().showing, nullptr);
  ads.Initialize("APP");
  // The order of these two calls fixes the indexes, R0 as 0 and R1 as 1. The requests below name
  // R1 first, so counting by request order would fail.
  ads.PrepareRewardedVideo("R0");
  ads.PrepareRewardedVideo("R1");
  ads.CreateBanner("B", eng::sdk::BannerPosition::BottomCenter);
  ads.RequestRewardedVideo("R1", "", "");
  ads.RequestRewardedVideo("R1", "", "");
  ads.RequestRewardedVideo("R0", "", "");
  ads.RequestInterstitial("I", "", "");
  ads.Deliver();
  ads.ShowBanner("B", true);
  ads.ShowRewardedVideo("R1");

  eng::sdk::AdsSnapshot s = ads.Snapshot();
  EXPECT_TRUE(s.initialized);
  EXPECT_TRUE(s.bannerShown);
  EXPECT_TRUE(s.interstitialReady);
  // R1 was loaded but is now being shown, so just R0 is still ready.
  EXPECT_EQ(s.rewardedReady, (std::array<bool, 2>{true, false}));
  EXPECT_STREQ(s.showing, "rewarded");
  EXPECT_EQ(s.requests.banner, 1);
  EXPECT_EQ(s.requests.interstitial, 1);
  EXPECT_EQ(s.requests.rewarded0, 1);
  EXPECT_EQ(s.requests.rewarded1, 2);
  EXPECT_EQ(s.shows.interstitial, 0);
  EXPECT_EQ(s.shows.rewarded0, 0);
  EXPECT_EQ(s.shows.rewarded1, 1);
}

TEST(SimPush, TheCheckAndTheEventsRunOnAnotherThreadAndFinishBeforeReturning) {
  eng::sdk::SimPush push;
  push.SetDependencyStatus(3);
  const auto main = std::this_thread::get_id();
  // This value and the main thread's id below are starting values that fail the checks if the
  // callback does not run.
  int status = -1;
  std::thread::id checkThread = main;
  // The callback writes plain locals without a lock, which works because the call returns after
  // the other thread is done.
  push.CheckAndFixDependenciesAsync([&](int s) {
    status = s;
    checkThread = std::this_thread::get_id();
  });
  EXPECT_EQ(status, 3);
  EXPECT_NE(checkThread, main);

  EXPECT_FALSE(push.Subscribed());
  Lines got;
  std::vector<std::thread::id> threads;
  push.TokenReceived.Subscribe([&](const std::string& t) {
    got.push_back("token " + t);
    threads.push_back(std::this_thread::get_id());
  });
  push.MessageReceived.Subscribe([&](const eng::sdk::PushMessage& m) {
    got.push_back("message " + m.from);
    threads.push_back(std::this_thread::get_id());
  });
  EXPECT_TRUE(push.Subscribed());
  push.RaiseToken("T");
  push.RaiseMessage("S");
  EXPECT_EQ(got, (Lines{"token T", "message S"}));
  for (auto id : threads) EXPECT_NE(id, main);
}

TEST(SimSocial, InitialiseCallsAndActivationsAreCounted) {
  eng::sdk::SimSocial social;
  // Sets the flag without counting as an Initialize call, so the counter stays at 0.
  social.SetInitialized(true);
  EXPECT_TRUE(social.IsInitialized());
  EXPECT_EQ(social.InitCalls(), 0);
  social.Initialize();
  EXPECT_EQ(social.InitCalls(), 1);
  eng::sdk::SimGameServices services;
  services.Activate();
  EXPECT_EQ(services.Activations(), 1);
}

TEST(Settings, LinesAreKeyEqualsValueWithComments) {
  eng::Settings::Clear();
  std::string error = eng::Settings::Load(
      "# a comment\n"
      "\n"
      "  a.key =  spaced value  \r\n"
      "b=1 # trailing comment\n"
      "secret-on-a-bad-line\n"
      "= no key\n"
      "b = 2\n"
      "empty =");
  EXPECT_EQ(error, "settings line 5 is not of the form 'key = value'");
  EXPECT_EQ(eng::Settings::Get("a.key", "-"), "spaced value");
  EXPECT_EQ(eng::Settings::Get("b", "-"), "2");
  // A key with nothing after the equals sign is stored as empty and does not fall back to the
  // default.
  EXPECT_EQ(eng::Settings::Get("empty", "-"), "");
  EXPECT_EQ(eng::Settings::Get("missing", "-"), "-");
  // A second Load adds to the store, so b keeps its value until Clear.
  EXPECT_EQ(eng::Settings::Load("c = 3"), "");
  EXPECT_EQ(eng::Settings::Get("b", "-"), "2");
  eng::Settings::Clear();
  EXPECT_EQ(eng::Settings::Get("b", "-"), "-");
}

TEST(Settings, AFileThatCannotBeReadIsOneReadableLine) {
  std::string error = eng::Settings::LoadFile("/nonexistent/services.conf");
  // rfind with position 0 tests for a prefix; the reason after the last colon is left open.
  EXPECT_EQ(error.rfind("cannot read the settings file /nonexistent/services.conf: ", 0), 0u)
      << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

}  // namespace
