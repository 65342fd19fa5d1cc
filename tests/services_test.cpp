// The ad controller, push registration, social start-up and leaderboard hooks,
// run in the real scene on the simulated SDKs.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/logical_screen.h"
#include "engine/object.h"
#include "engine/sdk/sim_ads.h"
#include "engine/sdk/sim_push.h"
#include "engine/sdk/sim_social.h"
#include "engine/settings.h"
#include "game/board/GameData.h"
#include "game/board/board_geometry.h"
#include "game/flow/GameState.h"
#include "game/flow/RunningGame.h"
#include "game/flow/ScreenButton.h"
#include "game/services/AdMediator.h"
#include "game/services/LeaderboardIds.h"
#include "scene/scene.h"

namespace quintet {
namespace {

using eng::sdk::AdKind;
using Lines = std::vector<std::string>;
// Run(kStep) therefore plays exactly one frame, which is the wait the tests use to let queued SDK
// events and clicks reach the game.
constexpr float kStep = eng::Engine::kFixedStep;

// The index is 0 or 1: the video tests below expect unit 0 from the game-over and pause screens
// and unit 1 from the shop and not-enough screens.
const std::string& Rewarded(int i) {
  return AdMediator::units()._rewardedVideoAdUnits[static_cast<size_t>(i)];
}
const std::string& Interstitial() {
  return AdMediator::units()._interstitialAdUnit;
}

// The game on simulated SDKs. Each test makes its own: the SDKs keep the
// handlers of the scene they served.
struct Game {
  // A plain log line, stamped with the engine's time when Collect picked it up rather than when it
  // was written.
  struct Line {
    float time;
    std::string text;
  };

  eng::sdk::SimAds ads;
  eng::sdk::SimPush push;
  eng::sdk::SimSocial social;
  eng::sdk::SimGameServices gameServices;
  std::unique_ptr<eng::Engine> engine;  // after the SDKs, so that it goes first
  std::vector<Line> log;
  // Error lines are kept apart and without a time, so LogWith and TimesOf never see them.
  Lines errors;

  // Makes the scene and runs its wake and start hooks.
  void Start() {
    // The services point into this Game and the lambda captures it, so the Game has to stay where
    // it is for as long as its engine lives.
    eng::Services services;
    services.ads = &ads;
    services.push = &push;
    services.social = &social;
    services.gameServices = &gameServices;
    services.deliverSdkEvents = [this] { ads.Deliver(); };
    engine = std::make_unique<eng::Engine>(eng::kLogicalWidth, eng::kLogicalHeight,
                                           eng::PlatformKind::Desktop, services);
    engine->Begin(BuildScene);
    // Collecting before any frame has run gives the lines of the wake and start hooks the starting
    // time.
    Collect();
  }
  // Frames of `dt` for `seconds`; each log line keeps the time of its frame.
  void Run(float seconds, float dt = kStep) {
    // Adding a half rounds the frame count to the nearest whole number: 1 second at 0.25 gives 4
    // frames, even if the division lands just below 4. A time under half a frame runs nothing.
    for (int i = 0, n = static_cast<int>(seconds / dt + 0.5f); i < n; ++i) {
      engine->Frame(dt);
      Collect();
    }
  }
  void Collect() {
    // The counts in the tests rely on each line coming out of Drain once, because LogWith collects
    // again right after Run has done so.
    for (auto& line : engine->log().Drain()) {
      if (line.error)
        errors.push_back(line.text);
      else
        log.push_back({engine->now(), line.text});
    }
  }
  // The plain log lines that contain `part`, and the times they were written.
  Lines LogWith(const std::string& part) {
    // Picks up lines written since the last frame, for instance by a direct call. TimesOf is const
    // and does not collect, so it sees only what Run, Start or LogWith has gathered already.
    Collect();
    Lines out;
    for (auto& l : log)
      if (l.text.find(part) != std::string::npos) out.push_back(l.text);
    return out;
  }
  std::vector<float> TimesOf(const std::string& part) const {
    std::vector<float> out;
    for (auto& l : log)
      if (l.text.find(part) != std::string::npos) out.push_back(l.time);
    return out;
  }
  // An empty string means the event was accepted. Its effects are looked for only after a further
  // frame, when the engine has had the SDK's events delivered.
  std::string Inject(const std::string& name, const Lines& args) { return ads.Inject(name, args); }
  // Clicks a control below "Canvas" in the next frame.
  void Click(const std::string& path) {
    eng::InputEvent e;
    e.kind = eng::InputEvent::Kind::Click;
    e.control = path;
    // The click only waits in the input queue here; the single frame that follows lets the game
    // handle it, so callers can check the result at once.
    engine->input().Push(e);
    Run(kStep);
  }
  eng::Object* Canvas(const std::string& path) const {
    return engine->scene().FindByName("Canvas")->Find(path);
  }
  // This and the helpers below it need Start to have run, since the engine pointer is null until
  // then.
  RunningGame& running() const { return RunningGame::Of(*engine); }
  AdMediator& Mediator() const { return *running().adMediator; }
  int Diamonds() const { return running().gameData->GetDiamond(); }
};

TEST(Ads, StartUpInitialisesTheSdkAndLoadsEveryKindOnce) {
  Game g;
  g.Start();
  EXPECT_EQ(g.LogWith("init"), Lines{"init"});
  EXPECT_EQ(g.LogWith("loadBanner"), Lines{"loadBanner"});
  eng::sdk::AdsSnapshot s = g.ads.Snapshot();
  EXPECT_TRUE(s.initialized);
  EXPECT_EQ(s.requests.banner, 1);
  EXPECT_EQ(s.requests.interstitial, 1);
  EXPECT_EQ(s.requests.rewarded0, 1);
  EXPECT_EQ(s.requests.rewarded1, 1);
  // The banner has been requested but not shown: the SDK's answers arrive with the first frame, so
  // the snapshot is taken again after it.
  EXPECT_FALSE(s.bannerShown);

  g.Run(kStep);
  s = g.ads.Snapshot();
  EXPECT_TRUE(s.bannerShown);
  EXPECT_TRUE(s.interstitialReady);
  // The outer parentheses keep the comma inside the braces from being read as a separator between
  // macro arguments.
  EXPECT_EQ(s.rewardedReady, (std::array<bool, 2>{true, true}));
  EXPECT_TRUE(g.Mediator().isStartLoad);
}

TEST(Ads, EachEventWritesItsLogLine) {
  struct Case {
    const char* event;
    Lines args;
    std::string line;  // "" for an event that writes none
  };
  // The lines are compared whole, so their spacing counts too: for unit U and channel C the shown
  // event must read "Uchannel name: C", with no gap after the unit. The heights 90.5, 50 and 0.1
  // must come out without padding zeros.
  const Case cases[] = {
      {"rewarded-loaded", {"U"}, "OnRewardedVideoLoadedEvent: U"},
      {"rewarded-failed", {"U", "E"}, "OnRewardedVideoFailedEvent: U  message:E"},
      {"rewarded-dismissed", {"U"}, ""},
      {"reward", {"U"}, ""},
      {"banner-loaded", {"U", "90.5"}, "OnAdLoadedEvent: U height: 90.5"},
      {"banner-loaded", {"U", "50"}, "OnAdLoadedEvent: U height: 50"},
      {"banner-loaded", {"U", "0.1"}, "OnAdLoadedEvent: U height: 0.1"},
      {"banner-failed", {"U", "E"}, "OnAdFailedEvent: U height: E"},
      {"interstitial-loaded", {"U"}, "OnInterstitialLoadedEvent: U"},
      {"interstitial-failed", {"U", "E"}, "OnInterstitialFailedEvent: U mesg:E"},
      {"interstitial-shown", {"U", "C"}, "OnInterstitialShownEvent: Uchannel name: C"},
      {"interstitial-dismissed", {"U"}, "OnInterstitialDismissedEvent: U"},
      {"interstitial-all-loaded",
       {"true", "U"},
       "OnInterstitialAllLoadedEvent: UOnInterstitialAllLoadedEvent::  isLoadedSucces:True"},
      {"interstitial-all-loaded",
       {"false", "U"},
       "OnInterstitialAllLoadedEvent: UOnInterstitialAllLoadedEvent::  isLoadedSucces:False"},
  };
  Game g;
  g.Start();
  // Lets the start-up loads be answered first, so that their event lines do not mix with those of
  // the cases.
  g.Run(1.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    g.log.clear();
    ASSERT_EQ(g.Inject(c.event, c.args), "");
    g.Run(kStep);
    // Every expected line contains "Event", so this filter catches it, and for a case with no line
    // it proves that no event line was written.
    EXPECT_EQ(g.LogWith("Event"), c.line.empty() ? Lines{} : Lines{c.line});
    g.Run(2 * kStep);  // the answers to what the handler asked for
  }
}

TEST(Ads, AFailedInterstitialIsRetriedThreeTimesFifteenSecondsApart) {
  Game g;
  // Set before Start, because start-up already makes the first request.
  g.ads.SetFill(AdKind::Interstitial, false);
  g.Start();
  g.Run(kStep);  // the failure arrives
  float failedAt = g.engine->now();
  EXPECT_FALSE(g.Mediator().isStartLoad);
  g.Run(60);

  EXPECT_EQ(g.LogWith("loadNum"), (Lines{"loadNum0", "loadNum1", "loadNum2"}));
  std::vector<float> at = g.TimesOf("loadNum");
  ASSERT_EQ(at.size(), 3u);
  // The retries fall about 15, 30 and 45 seconds after the first failure; the two frames of
  // tolerance cover the rounding to whole frames.
  for (size_t i = 0; i < at.size(); ++i)
    EXPECT_NEAR(at[i] - failedAt, 15.0f * static_cast<float>(i + 1), 2 * kStep);
  // One request from start-up plus the three retries.
  EXPECT_EQ(g.ads.Snapshot().requests.interstitial, 4);
}

TEST(Ads, ALoadedInterstitialStopsTheRetries) {
  for (bool byRawEvent : {true, false}) {  // otherwise the next retry fills
    SCOPED_TRACE(byRawEvent ? "loaded event" : "retry fills");
    Game g;
    g.ads.SetFill(AdKind::Interstitial, false);
    g.Start();
    // The first failure comes in the first frame, so the retry at about 15 seconds has happened
    // and the one at about 30 has not.
    g.Run(20);  // one retry made, still failing
    ASSERT_EQ(g.LogWith("loadNum"), Lines{"loadNum0"});
    if (byRawEvent)
      ASSERT_EQ(g.Inject("interstitial-loaded", {Interstitial()}), "");
    else
      g.ads.SetFill(AdKind::Interstitial, true);
    // A raw event needs one frame to arrive. Otherwise 11 more seconds lead to about second 31,
    // just past the second retry, which is now filled.
    g.Run(byRawEvent ? kStep : 11);
    EXPECT_TRUE(g.Mediator().isStartLoad);
    g.Run(60);
    // The filled retry still logs its own line, loadNum1, hence two lines against one.
    EXPECT_EQ(g.LogWith("loadNum").size(), byRawEvent ? 1u : 2u);
  }
}

TEST(Ads, EveryGameOverShowsTheInterstitialWhenReadyAndAsksForOneOtherwise) {
  for (bool filled : {true, false}) {
    SCOPED_TRACE(filled ? "ready" : "not ready");
    Game g;
    g.ads.SetFill(AdKind::Interstitial, filled);
    g.Start();
    g.Run(1.5f);
    for (int gameOver = 1; gameOver <= 2; ++gameOver) {
      // Starts from a used-up retry count, so the check below can tell the two paths apart: asking
      // for a new ad sets it back to 0, showing a ready one leaves it at 3.
      g.Mediator().loadNum = 3;
      GameState::SetState(g.running(), EGameState::Home_GameOver);
      g.Run(GameState::kGainShown + kStep);
      eng::sdk::AdsSnapshot s = g.ads.Snapshot();
      EXPECT_EQ(s.shows.interstitial, filled ? gameOver : 0);
      EXPECT_EQ(s.showing != nullptr, filled);
      // A shown one is replaced when it is dismissed; a missing one is asked for.
      EXPECT_EQ(s.requests.interstitial, filled ? gameOver : 1 + gameOver);
      EXPECT_EQ(g.Mediator().loadNum, filled ? 3 : 0);
      // Closing the ad triggers the request for the next one, and the two frames after it let the
      // answer arrive, so the second round finds an ad ready again.
      if (filled) g.ads.Close();
      g.Run(2 * kStep);
      GameState::SetState(g.running(), EGameState::UserPlay);
    }
  }
}

TEST(Ads, TheVideoButtonAsksForTheUnitOfItsScreen) {
  struct Case {
    EGameState screen;
    int unit;
  };
  const Case cases[] = {{EGameState::Home_GameOver, 0},
                        {EGameState::Home_Pause, 0},
                        {EGameState::Shop_Dialog, 1},
                        {EGameState::NotEnough, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.screen));
    Game g;
    g.ads.SetFill(AdKind::Interstitial, false);  // keeps the game-over screen clear
    g.Start();
    g.Run(1.5f);
    GameState::SetState(g.running(), c.screen);
    // Calls the button's action directly, so the snapshot is taken with no frame in between.
    g.Canvas("AdsButton")->GetComponent<ScreenButton>()->SetAction();

    eng::sdk::AdsSnapshot s = g.ads.Snapshot();
    EXPECT_EQ(s.shows.rewarded0, c.unit == 0 ? 1 : 0);
    EXPECT_EQ(s.shows.rewarded1, c.unit == 1 ? 1 : 0);
    EXPECT_STREQ(s.showing, "rewarded");
    EXPECT_EQ(g.Mediator().adId, Rewarded(c.unit));
    EXPECT_EQ(GameState::GetState(g.running()), EGameState::ComPlay_VideoAds);
  }
}

TEST(Ads, APressWithNoVideoReadyShowsTheHintAndAsksForOne) {
  Game g;
  g.ads.SetFill(AdKind::Rewarded, false);
  g.Start();
  g.Run(1.5f);
  GameState::SetState(g.running(), EGameState::Home_Pause);
  // Makes sure the hint is hidden beforehand, so that seeing it later is due to the press.
  ASSERT_FALSE(g.Canvas("noVideo")->ActiveSelf());
  g.Click("AdsButton");

  EXPECT_TRUE(g.Canvas("noVideo")->ActiveSelf());
  eng::sdk::AdsSnapshot s = g.ads.Snapshot();
  EXPECT_EQ(s.showing, nullptr);
  // Start-up asked once for each unit; the press on the pause screen asks again for unit 0 alone.
  EXPECT_EQ(s.requests.rewarded0, 2);
  EXPECT_EQ(s.requests.rewarded1, 1);
  EXPECT_EQ(GameState::GetState(g.running()), EGameState::ComPlay_VideoAds);
}

TEST(Ads, AVideosRewardPaysTwentyDiamondsOnceWhateverTheSdkSays) {
  struct Case {
    const char* name;
    Lines rewards;  // the amounts the SDK reports for the video; "" for watching it
    int gained;
  };
  const Case cases[] = {
      {"watched video", {""}, 20},
      {"nothing reported", {"0"}, 20},
      {"a big reward", {"500"}, 20},
      {"two rewards", {"1", "1"}, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game g;
    g.Start();
    g.Run(1.5f);
    int before = g.Diamonds();
    GameState::SetState(g.running(), EGameState::Home_GameOver);
    g.ads.Close();  // the game-over interstitial
    g.Click("AdsButton");
    // All rewards of a case are queued before the next frame. Two rewards of 1 must still give 20
    // in total, not 2 or 40, and one of 500 also gives 20.
    for (const std::string& amount : c.rewards) {
      if (amount.empty())
        ASSERT_EQ(g.ads.Watch(), "");
      else
        ASSERT_EQ(g.Inject("reward", {Rewarded(0), "coins", amount}), "");
    }
    g.Run(kStep);
    EXPECT_EQ(g.Diamonds() - before, c.gained);
  }
}

TEST(Ads, AWatchedVideoIsReplacedByANewRequest) {
  Game g;
  g.Start();
  g.Run(1.5f);
  GameState::SetState(g.running(), EGameState::Shop_Dialog);
  g.Click("AdsButton");
  ASSERT_EQ(g.ads.Watch(), "");
  g.Run(kStep);
  // The first frame brings the new request, 1 from start-up and 1 after the video; the next frame
  // brings its answer and makes the unit ready.
  EXPECT_EQ(g.ads.Snapshot().requests.rewarded1, 2);
  g.Run(kStep);
  EXPECT_TRUE(g.ads.Snapshot().rewardedReady[1]);
}

TEST(Push, TheDependencyCheckDecidesTheSubscriptions) {
  for (int status : {0, 3}) {
    SCOPED_TRACE(status);
    Game g;
    g.push.SetDependencyStatus(status);
    g.Start();
    // Raised whatever the status, to show that the game logs a message only when the check passed
    // with status 0.
    g.push.RaiseMessage("sender@example");
    g.Run(kStep);
    bool ok = status == 0;
    EXPECT_EQ(g.push.Subscribed(), ok);
    EXPECT_EQ(g.LogWith("Received a new message from: sender@example").size(), ok ? 1u : 0u);
    if (ok)
      EXPECT_TRUE(g.errors.empty());
    else
      EXPECT_EQ(g.errors, Lines{"Could not resolve all push messaging dependencies: 3"});
  }
}

TEST(Push, ATokenIsAnnouncedButNeverLogged) {
  Game g;
  g.Start();
  // The value itself contains "token", so a line that printed it would also be counted by the
  // filter below.
  const std::string token = "fK3x-token-value-9Zq";
  g.push.RaiseToken(token);
  g.Run(kStep);
  EXPECT_EQ(g.LogWith("token").size(), 1u);
  for (auto& l : g.log) EXPECT_EQ(l.text.find(token), std::string::npos) << l.text;
  for (auto& l : g.errors) EXPECT_EQ(l.find(token), std::string::npos) << l;
}

TEST(Social, TheSdkIsInitialisedOnlyWhenItIsNotAlready) {
  for (bool already : {false, true}) {
    SCOPED_TRACE(already);
    Game g;
    // Has to come before Start, so that the game finds this state when it starts up.
    g.social.SetInitialized(already);
    g.Start();
    g.Run(1);
    EXPECT_EQ(g.social.InitCalls(), already ? 0 : 1);
  }
}

TEST(GameServices, ActivatedOnceOnTheFirstTick) {
  Game g;
  g.Start();
  EXPECT_EQ(g.gameServices.Activations(), 0);
  g.Run(kStep);
  EXPECT_EQ(g.gameServices.Activations(), 1);
  g.Run(1.5f);
  g.Click("buttons/RankButton");  // its hooks do nothing yet
  EXPECT_EQ(g.gameServices.Activations(), 1);
}

bool IsShaped(const std::string& s, size_t length, bool upperHexOnly) {
  if (s.size() != length) return false;
  // The unsigned type matters: isdigit and isalnum are undefined for negative values, which a
  // plain char can hold. In hex mode lower-case letters fail, so "0A" passes where "0a" does not.
  for (unsigned char ch : s)
    if (upperHexOnly ? !(std::isdigit(ch) || (ch >= 'A' && ch <= 'F')) : !std::isalnum(ch))
      return false;
  return true;
}

TEST(ServiceSettings, TheShippedFileMatchesTheDefaultsAndHasTheRightShape) {
  // Settings are shared by the whole process. They are emptied here so the first reads give the
  // built-in defaults, and again after the file is read so that later tests do not run on its
  // values.
  eng::Settings::Clear();
  AdMediator::Units defaults = AdMediator::ReadUnits();
  std::string defaultBoard = LeaderboardIds::ReadBestScore();
  ASSERT_EQ(eng::Settings::LoadFile(QUINTET_SOURCE_DIR "/config/services.conf"), "");
  AdMediator::Units shipped = AdMediator::ReadUnits();
  std::string shippedBoard = LeaderboardIds::ReadBestScore();
  eng::Settings::Clear();

  const std::pair<std::string, std::string> ids[] = {
      {defaults.appId, shipped.appId},
      {defaults._bannerAdUnit, shipped._bannerAdUnit},
      {defaults._interstitialAdUnit, shipped._interstitialAdUnit},
      {defaults._rewardedVideoAdUnits[0], shipped._rewardedVideoAdUnits[0]},
      {defaults._rewardedVideoAdUnits[1], shipped._rewardedVideoAdUnits[1]},
  };
  for (auto& [byDefault, inFile] : ids) {
    EXPECT_EQ(byDefault, inFile);
    EXPECT_TRUE(IsShaped(inFile, 32, true)) << inFile;
  }
  // With equal units, the test of the video button could not tell from adId which one a screen had
  // asked for.
  EXPECT_NE(shipped._rewardedVideoAdUnits[0], shipped._rewardedVideoAdUnits[1]);
  EXPECT_EQ(defaultBoard, shippedBoard);
  EXPECT_TRUE(IsShaped(shippedBoard, 18, false)) << shippedBoard;
}

}  // namespace
}  // namespace quintet
