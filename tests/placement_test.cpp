// Button placement on two screen sizes, the back key, the social SDK's start and
// the sound switch.
#include <string>
#include <utility>

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/platform.h"
#include "engine/sdk/social.h"
#include "engine/sprite.h"
#include "game/effects/SoundButton.h"
#include "game/effects/SoundManager.h"
#include "game/flow/ButtonPosition.h"
#include "game/flow/RunningGame.h"
#include "tests/game_fixture.h"

namespace quintet::test {
namespace {

using StartTest = GameTest;
using SoundTest = GameTest;

// One placement and where it must put the button, in pixels. Exactly one of op and single is set:
// op takes the index, while single takes none and the index only shows in the trace.
struct PlaceCase {
  int w, h;
  void (ButtonPosition::*op)(int);
  void (ButtonPosition::*single)();
  int index;
  float x, y;
};

TEST(ButtonPlaceTest, PlacesFollowTheScreenSize) {
  using B = ButtonPosition;
  // At 1080 by 1920 the four places lie 135 to each side of 540, 1191, and an index outside 0 to 3
  // gives that middle point. At 720 by 1280 they shrink with the screen: 675, 1056 becomes 450,
  // 704. The video button instead keeps fixed distances from mid-height, 130 above and 422 below:
  // 960 + 130 is 1090 and 640 + 130 is 770.
  const PlaceCase cases[] = {
      {1080, 1920, &B::SetPositionByIndex4, nullptr, 0, 405, 1326},
      {1080, 1920, &B::SetPositionByIndex4, nullptr, 1, 675, 1326},
      {1080, 1920, &B::SetPositionByIndex4, nullptr, 2, 405, 1056},
      {1080, 1920, &B::SetPositionByIndex4, nullptr, 3, 675, 1056},
      {1080, 1920, &B::SetPositionByIndex4, nullptr, 4, 540, 1191},
      {1080, 1920, &B::SetPositionByIndex4, nullptr, -1, 540, 1191},
      {1080, 1920, &B::SetPositionByIndex2, nullptr, 0, 405, 1191},
      {1080, 1920, &B::SetPositionByIndex2, nullptr, 1, 675, 1191},
      {1080, 1920, &B::SetPositionByIndex2, nullptr, 2, 540, 1056},
      {1080, 1920, nullptr, &B::SetPositionByIndex5, 0, 540, 786},
      {1080, 1920, nullptr, &B::SetPositionRank1, 0, 540, 921},
      {1080, 1920, nullptr, &B::SetPositionRank2, 0, 540, 516},
      {1080, 1920, &B::SetPositionAdButton, nullptr, 0, 540, 1090},
      {1080, 1920, &B::SetPositionAdButton, nullptr, 1, 540, 538},
      {720, 1280, &B::SetPositionByIndex4, nullptr, 3, 450, 704},
      {720, 1280, &B::SetPositionAdButton, nullptr, 0, 360, 770},
      {720, 1280, &B::SetPositionAdButton, nullptr, 1, 360, 218},
  };
  for (int size : {1920, 1280}) {
    eng::MemoryStore store;
    Game game(store, size == 1920 ? 1080 : 720, size);
    // All cases of one size move the same button in turn, so a placement that added to the last
    // position instead of replacing it would fail.
    for (const PlaceCase& c : cases) {
      if (c.h != size) continue;
      SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " index " +
                   std::to_string(c.index));
      eng::Object* button = game.Find("MoniterButton");
      auto& place = *button->GetComponent<ButtonPosition>();
      // The inner parentheses are needed, because a call binds tighter than the .* operator.
      if (c.op)
        (place.*c.op)(c.index);
      else
        (place.*c.single)();
      EXPECT_FLOAT_EQ(place.x, c.x);
      EXPECT_FLOAT_EQ(place.y, c.y);
      EXPECT_EQ(button->Position(), (eng::Vec3{c.x, c.y, 0}));
    }
  }
}

TEST(ButtonPlaceTest, TheVideoButtonKeepsItsPlaceForAnyOtherIndex) {
  eng::MemoryStore store;
  Game game(store);
  auto& place = *game.Find("AdsButton")->GetComponent<ButtonPosition>();
  // Index 5 is tried on an untouched button and index 2 on one already placed, so the test tells
  // keeping the current place from going back to the origin.
  place.SetPositionAdButton(5);
  EXPECT_EQ(game.Find("AdsButton")->Position(), (eng::Vec3{0, 0, 0}));
  place.SetPositionAdButton(1);
  place.SetPositionAdButton(2);
  EXPECT_EQ(game.Find("AdsButton")->Position(), (eng::Vec3{540, 538, 0}));
}

TEST(BackKeyTest, TheBackKeyLeavesTheGameFromEveryScreenOnAndroidOnly) {
  using S = EGameState;
  const S screens[] = {S::Logo,          S::Home_First, S::ComPlay_NewBlock, S::UserPlay,
                       S::Home_GameOver, S::Home_Pause, S::ComPlay_Monitor,  S::ComPlay_VideoAds,
                       S::Shop_Dialog,   S::NotEnough};
  // Every pair of platform and screen gets its own game and store, so a request to leave made in
  // one cannot carry over to the next.
  for (auto platform :
       {eng::PlatformKind::Android, eng::PlatformKind::Desktop, eng::PlatformKind::Web,
        eng::PlatformKind::EditorWindows, eng::PlatformKind::EditorMac}) {
    for (S screen : screens) {
      SCOPED_TRACE(std::string(eng::PlatformKindName(platform)) + " on " + EGameStateName(screen));
      eng::MemoryStore store;
      Game game(store, eng::kLogicalWidth, eng::kLogicalHeight, platform);
      // A new game is already on the logo screen. The others are set directly once home has been
      // reached, without playing up to them.
      if (screen != S::Logo) {
        game.ToHome();
        GameState::SetState(game.running(), screen);
      }
      eng::InputEvent e;
      e.kind = eng::InputEvent::Kind::KeyDown;
      e.key = eng::kBackKey;
      game.engine->input().Push(e);
      game.Frame();
      bool android = platform == eng::PlatformKind::Android;
      EXPECT_EQ(game.engine->unloadRequested(), android);
      if (android) {
        EXPECT_EQ(GameState::GetState(game.running()), screen) << "the back key does nothing else";
      }
    }
  }
}

TEST_F(StartTest, TheSocialSdkIsInitialisedOnlyWhenItIsNotYet) {
  // Initialize only counts and leaves the flag as it was, so a start that called it twice would
  // show as 2.
  struct CountingSocial : eng::sdk::Social {
    bool initialized = false;
    int calls = 0;
    bool IsInitialized() const override { return initialized; }
    void Initialize() override { ++calls; }
  };
  for (bool already : {false, true}) {
    CountingSocial social;
    social.initialized = already;
    eng::Services services;
    services.social = &social;
    // The old game goes first, so that two games never share the store.
    game.reset();
    game = std::make_unique<Game>(store, eng::kLogicalWidth, eng::kLogicalHeight,
                                  eng::PlatformKind::Desktop, services);
    EXPECT_EQ(social.calls, already ? 0 : 1);
    // The game was given a pointer to social, which dies at the end of this pass, so the game has
    // to be gone before it.
    game.reset();
  }
}

TEST_F(SoundTest, TheSoundSwitchSilencesEverySoundAndLeavesTheVolumeAlone) {
  g().ToHome();
  SoundManager& sound = *g().running().soundManager;
  auto& source = *sound.object().GetComponent<eng::AudioSource>();
  auto& button = *g().Find("SoundButton")->GetComponent<SoundButton>();
  // A reference, so each later comparison sees the picture the button shows at that moment.
  auto& image = g().Find("SoundButton")->GetComponent<eng::Sprite>()->image;

  sound.PlayDrop();
  sound.PlayComplete();
  // PlayComplete leaves the source at 0.3. The silenced sounds below include ones that play at 1.0
  // and 0.5, so finding 0.3 again shows that they did not touch the volume.
  EXPECT_FLOAT_EQ(source.volume, 0.3f);
  button.SetAction();
  EXPECT_FALSE(g().data().soundOn);
  EXPECT_EQ(image, button.img[SoundButton::off]);
  // Emptied after the switch is turned off, so that whatever is found later was played in spite of
  // it.
  g().sound.played.clear();
  sound.PlayDrop();
  sound.PlayGameOver();
  sound.PlayBoom();
  sound.PlayClick();
  EXPECT_TRUE(g().sound.played.empty());
  EXPECT_FLOAT_EQ(source.volume, 0.3f);
  button.SetAction();
  EXPECT_EQ(image, button.img[SoundButton::on]);
  // Each sound with the clip number and volume it must play at, now that the switch is on again.
  const std::pair<void (SoundManager::*)(), PlayedSound> plays[] = {
      {&SoundManager::PlayDrop, {0, 1.0f}},
      {&SoundManager::PlayComplete, {1, 0.3f}},
      {&SoundManager::PlayGameOver, {2, 0.5f}},
      {&SoundManager::PlayBoom, {3, 1.0f}},
      {&SoundManager::PlayClick, {4, 1.0f}}};
  for (auto [play, want] : plays) {
    (sound.*play)();
    // Stops the test before back() is called on an empty list. The list is not cleared between
    // sounds, but every row has a different clip, so one that stayed silent would leave the
    // previous clip last and fail.
    ASSERT_FALSE(g().sound.played.empty());
    EXPECT_EQ(g().sound.played.back().clip, want.clip);
    EXPECT_FLOAT_EQ(g().sound.played.back().volume, want.volume);
  }
}

}  // namespace
}  // namespace quintet::test
