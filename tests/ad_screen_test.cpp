// The house ad that the desktop and browser games put between their input and
// the game while the simulated ad SDK shows an ad.
#include "scene/ad_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/input.h"
#include "engine/keys.h"
#include "engine/logical_screen.h"
#include "engine/sdk/sim_ads.h"

namespace {

using eng::InputEvent;
using Kind = eng::InputEvent::Kind;

// A rewarded video on screen, and the rewards and dismissals it has reported.
struct Video {
  eng::sdk::SimAds ads;
  quintet::AdScreen screen{ads};
  int rewards = 0, dismissed = 0;

  Video() {
    ads.RewardedVideoReceivedReward.Subscribe([this](auto, auto, float) { ++rewards; });
    ads.RewardedVideoDismissed.Subscribe([this](auto) { ++dismissed; });
    ads.RequestRewardedVideo("R", "", "");
    ads.Deliver();
    ads.ShowRewardedVideo("R");
    screen.Update(0);
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 0.1f) screen.Update(0.1f);
    ads.Deliver();
  }
  bool Shows(const std::string& text) const {
    eng::DrawList list;
    screen.AppendTo(list);
    return std::any_of(list.items.begin(), list.items.end(),
                       [&](const eng::DrawItem& d) { return d.text == text; });
  }
  bool Ringed() const {
    eng::DrawList list;
    screen.AppendTo(list);
    return std::any_of(list.items.begin(), list.items.end(), [&](const eng::DrawItem& d) {
      return d.kind == eng::DrawItem::Kind::Outline;
    });
  }
};

InputEvent Key(Kind kind, int key) {
  InputEvent e;
  e.kind = kind;
  e.key = key;
  return e;
}

InputEvent Pointer(Kind kind, float x, float y) {
  InputEvent e;
  e.kind = kind;
  e.x = x;
  e.y = y;
  return e;
}

TEST(AdScreen, TheVideoCountsDownAndPaysOnceAfterThreeSeconds) {
  Video v;
  EXPECT_TRUE(v.Shows("Reward in 3"));
  v.Run(2.05f);
  EXPECT_TRUE(v.Shows("Reward in 1"));
  EXPECT_EQ(v.rewards, 0);
  v.Run(1);
  EXPECT_EQ(v.rewards, 1);
  EXPECT_EQ(v.dismissed, 1);
  EXPECT_FALSE(v.ads.Showing());
  v.Run(5);
  EXPECT_EQ(v.rewards, 1);
}

// The keys that reach the game behind would move its focus or pause it; the
// back key, Enter and Space close the ad early, with no reward.
TEST(AdScreen, KeysCloseTheAdAndNeverReachTheGameWhileItShows) {
  for (int close : {eng::kKeyEscape, eng::kKeyEnter, eng::kKeySpace}) {
    Video v;
    EXPECT_TRUE(v.screen.Take(Key(Kind::KeyTap, eng::kKeyTab)));
    EXPECT_TRUE(v.ads.Showing());
    EXPECT_TRUE(v.screen.Take(Key(close == eng::kKeyEscape ? Kind::KeyDown : Kind::KeyTap, close)))
        << close;
    v.ads.Deliver();
    EXPECT_FALSE(v.ads.Showing()) << close;
    EXPECT_EQ(v.dismissed, 1) << close;
    // Its release reaches the game, which may have seen it go down; so does the next key.
    EXPECT_FALSE(v.screen.Take(Key(Kind::KeyUp, close))) << close;
    EXPECT_FALSE(v.screen.Take(Key(Kind::KeyTap, eng::kKeyTab))) << close;
    v.Run(5);
    EXPECT_EQ(v.rewards, 0) << close;
  }
}

// A screen reader reaches only the close button while the video covers the game,
// hears once what plays, and cannot move the game's focus behind it.
TEST(AdScreen, WhileItShowsItsCloseButtonIsTheOnlyStopAndItSaysWhatPlays) {
  Video v;
  std::vector<eng::Focus::Stop> stops = v.screen.Stops();
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ(stops[0].name, "Close the video, no reward");
  EXPECT_EQ(stops[0].x, eng::kLogicalWidth - 110);
  EXPECT_EQ(v.screen.TakeAnnouncements(),
            std::vector<std::string>{
                "A video plays: 20 diamonds in 3 seconds. Closing it now gives no reward"});
  EXPECT_TRUE(v.screen.TakeAnnouncements().empty());
  InputEvent focus;
  focus.kind = Kind::Focus;
  focus.control = "HomeButton";
  EXPECT_TRUE(v.screen.Take(focus));
  // The ring shows the keys' player what Enter presses.
  EXPECT_FALSE(v.Ringed());
  EXPECT_TRUE(v.screen.Take(Key(Kind::KeyTap, eng::kKeyTab)));
  EXPECT_TRUE(v.Ringed());
  v.Run(4);
  EXPECT_FALSE(v.screen.Covers());
  EXPECT_TRUE(v.screen.Stops().empty());
  EXPECT_FALSE(v.screen.Take(focus));
}

TEST(AdScreen, APressAndReleaseOnCloseClosesTheAdAndOtherPressesStayOffTheGame) {
  Video v;
  const float cx = eng::kLogicalWidth - 110, cy = eng::kLogicalHeight - 110;
  EXPECT_TRUE(v.screen.Take(Pointer(Kind::PointerDown, 540, 960)));
  EXPECT_TRUE(v.screen.Take(Pointer(Kind::PointerMove, cx, cy)));
  EXPECT_TRUE(v.screen.Take(Pointer(Kind::PointerUp, cx, cy)));
  v.ads.Deliver();
  EXPECT_TRUE(v.ads.Showing());  // the press began off the close button
  EXPECT_TRUE(v.screen.Take(Pointer(Kind::PointerDown, cx, cy)));
  EXPECT_TRUE(v.screen.Take(Pointer(Kind::PointerUp, cx, cy)));
  v.ads.Deliver();
  EXPECT_FALSE(v.ads.Showing());
  EXPECT_EQ(v.rewards, 0);
  EXPECT_FALSE(v.screen.Take(Pointer(Kind::PointerDown, 540, 960)));
}

}  // namespace
