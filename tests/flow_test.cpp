// The game's flow: the state machine's timers and enter actions, the screens, the
// flow buttons and the shop dialog.
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/sdk/null_sdks.h"
#include "game/board/CheckGameOver.h"
#include "game/flow/ButtonPosition.h"
#include "game/flow/MainCamera.h"
#include "game/flow/RunningGame.h"
#include "game/flow/ScreenButton.h"
#include "game/flow/ShopDialog.h"
#include "game/piece/Booster.h"
#include "game/piece/newblock.h"
#include "tests/game_fixture.h"

namespace quintet::test {
namespace {

using S = EGameState;

// Neither the object nor the component is checked for null, so the path must exist and its object
// must carry a T.
template <typename T>
T& On(const std::string& path, Game& g) {
  return *g.Find(path)->GetComponent<T>();
}

// Asks for the piece anew on each call instead of keeping a reference.
newblock& Piece(Game& g) {
  return *g.running().gameObjectManager->GetNewBlock()->GetComponent<newblock>();
}

using FlowTest = GameTest;

TEST_F(FlowTest, LogoLastsOneSecondAndTheMonitorMoreThanFive) {
  EXPECT_EQ(GameState::GetState(g().running()), S::Logo);
  // The frame lengths used here are exact in binary, so the sums land precisely on 1.0 and 5.0 and
  // the test can tell "at least" from "more than".
  g().Frame(0.5f);
  EXPECT_EQ(GameState::GetState(g().running()), S::Logo);
  g().Frame(0.5f);  // exactly 1.0 s is enough
  EXPECT_EQ(GameState::GetState(g().running()), S::Home_First);

  GameState::SetState(g().running(), S::ComPlay_Monitor);
  g().Frame(5.0f);  // exactly 5.0 s is not
  EXPECT_EQ(GameState::GetState(g().running()), S::ComPlay_Monitor);
  g().Frame(0.25f);
  EXPECT_EQ(GameState::GetState(g().running()), S::Home_GameOver);
}

TEST_F(FlowTest, ARequestForTheCurrentStateChangesNothing) {
  g().ToPlay();
  GameState::SetState(g().running(), S::ComPlay_CheckComplite);
  float stamped = GameState::GetStartTime(g().running());
  // Moves the clock on, so that a second stamp of the start time would differ from the first.
  g().Frame(0.5f);
  Piece(g()).SetEnable();
  GameState::SetState(g().running(), S::ComPlay_CheckComplite);
  EXPECT_EQ(GameState::GetStartTime(g().running()), stamped);
  EXPECT_FALSE(Piece(g()).disable);  // the enter actions did not run again

  // A value outside the states is kept and runs nothing.
  eng::Camera::Main()->background = {0.5f, 0, 0, 1};
  // Twenty lies beyond the 14 states. The background was set to a colour that is neither kWhite
  // nor kDark, so an enter action that painted it would be noticed.
  GameState::SetState(g().running(), static_cast<S>(20));
  EXPECT_EQ(static_cast<int>(GameState::GetState(g().running())), 20);
  EXPECT_EQ(eng::Camera::Main()->background, (eng::Color{0.5f, 0, 0, 1}));
}

TEST_F(FlowTest, OnlyTheLogoHasAWhiteBackground) {
  for (int v = 1; v <= 14; ++v) {
    SCOPED_TRACE(v);
    // A request for the current state is ignored, so the machine is first moved to None. Without
    // this the Logo case would not be entered if the game were still showing it.
    GameState::SetState(g().running(), S::None);
    GameState::SetState(g().running(), static_cast<S>(v));
    EXPECT_EQ(eng::Camera::Main()->background, v == 1 ? MainCamera::kWhite : MainCamera::kDark);
  }
}

struct ScreenCase {
  S state;
  // Whether the board and the piece are both active. The two are expected to go on and off
  // together.
  bool board;
  // Names found in neither list are not checked in that state, so an empty hidden list makes no
  // claim.
  std::vector<const char*> shown, hidden;
};

TEST_F(FlowTest, EachStateShowsItsScreen) {
  const ScreenCase cases[] = {
      {S::Logo, false, {"gobel_logo"}, {"buttons", "PlayButton", "Score", "BestScore", "bg"}},
      {S::Home_First,
       false,
       {"gobel_logo", "bg", "buttons", "PlayButton", "BestScore", "BestImage"},
       {"Score", "BestScore2", "PauseButton", "DeleteButton", "pause", "shopDialog", "AdsButton",
        "DiamondCount"}},
      {S::UserPlay,
       true,
       {"Score", "BestScore2", "BestImage2", "PauseButton", "DiamondImage", "DiamondCount",
        "DeleteButton", "BoompButton"},
       {"bg", "buttons", "PlayButton", "BestScore", "pause", "gobel_logo", "AdsButton"}},
      {S::Home_GameOver,
       true,
       {"bg", "pause", "HomeButton", "ReplayButton", "AdsButton", "buttons", "Score", "PauseButton",
        "DiamondCount"},
       {"DeleteButton", "BoompButton", "MoniterButton", "StoreButton", "BestScore"}},
      {S::Home_Pause,
       true,
       {"bg", "pause", "HomeButton", "ReplayButton", "AdsButton", "DeleteButton", "BoompButton"},
       {"buttons", "MoniterButton"}},
      {S::ComPlay_VideoAds, true, {"pause", "HomeButton", "ReplayButton", "AdsButton"}, {}},
      {S::ComPlay_Monitor,
       true,
       {"Score", "DeleteButton", "PauseButton"},
       {"bg", "pause", "HomeButton", "AdsButton", "MoniterButton"}},
      {S::Shop_Dialog,
       false,
       {"bg", "shopDialog", "AdsButton", "BestScore", "BestImage", "DiamondImage", "DiamondCount"},
       {"pause", "buttons", "Score", "PlayButton"}},
      {S::NotEnough,
       false,
       {"bg", "pause", "notEnough", "StoreButton", "BestScore"},
       {"shopDialog", "AdsButton", "HomeButton", "Score"}},
  };
  // One game runs through all the cases, so each screen is entered from the one before it and has
  // to clear away what that one showed. NotEnough, for example, must hide the shopDialog that
  // Shop_Dialog has just opened.
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(EGameStateName(c.state));
    GameState::SetState(g().running(), c.state);
    EXPECT_EQ(g().running().gameObjectManager->GetKeshBlock()->ActiveSelf(), c.board);
    EXPECT_EQ(g().running().gameObjectManager->GetNewBlock()->ActiveSelf(), c.board);
    // No frame runs between SetState and these checks: the screen has to change within the call
    // itself.
    for (const char* name : c.shown) EXPECT_TRUE(g().Shown(name)) << name;
    for (const char* name : c.hidden) EXPECT_FALSE(g().Shown(name)) << name;
  }
}

TEST_F(FlowTest, TheNoVideoHintStaysUntilHomeOrPlay) {
  g().ToHome();
  g().running().gameObjectManager->NoVideo(true);
  // The hint is switched on once, before the loop, and none of these four states may take it away
  // on entry.
  for (S s : {S::Home_GameOver, S::Home_Pause, S::Shop_Dialog, S::NotEnough}) {
    GameState::SetState(g().running(), s);
    EXPECT_TRUE(g().Shown("noVideo")) << EGameStateName(s);
  }
  GameState::SetState(g().running(), S::UserPlay);
  EXPECT_FALSE(g().Shown("noVideo"));
}

// Enable flags after entering a state: 'f' false, 't' true, '-' left as it was.
struct FlagCase {
  S state;
  // One character for each entry of the flags vector in the test below, in the same order; the two
  // have to be changed together.
  const char* flags;  // pause, diamond background, delete, bomb, piece, shop dialog
  int adIndex;        // -1: left as it was
};

TEST_F(FlowTest, EnterActionsSetTheFlagsOfThePieceAndTheButtons) {
  g().ToHome();
  // Pointers straight to the disable fields, so true means that the control is off. They are valid
  // only while this game and its objects live.
  std::vector<bool*> flags = {
      &On<ScreenButton>("PauseButton", g()).disable,
      &On<ScreenButton>("DiamondBGButton", g()).disable,
      &On<Booster>("DeleteButton", g()).disable,
      &On<Booster>("BoompButton", g()).disable,
      &Piece(g()).disable,
      &On<ShopDialog>("shopDialog", g()).disable,
  };
  const FlagCase cases[] = {
      {S::Logo, "-t--t-", -1},
      {S::Home_First, "-t--tt", -1},
      {S::ComPlay_NewBlock, "----t-", -1},
      {S::UserPlay, "fffff-", -1},
      {S::ComPlay_AnimationMerge, "----t-", -1},
      {S::Home_GameOver, "fffft-", 0},
      {S::Home_Pause, "ttttt-", 0},
      {S::ComPlay_Monitor, "ttttt-", -1},
      {S::ComPlay_VideoAds, "ttttt-", -1},
      {S::Shop_Dialog, "-t---f", 1},
      {S::NotEnough, "-t---t", 1},
  };
  for (const FlagCase& c : cases) {
    SCOPED_TRACE(EGameStateName(c.state));
    std::string want = c.flags;
    std::vector<bool> before;
    // Each flag starts at the opposite of the value wanted, so it can pass only if the enter
    // action writes it. Flags marked '-' start alternately true and false and must keep that. For
    // Logo, flag 1 starts false and must become true, while flag 0 starts true and must stay so.
    for (size_t i = 0; i < flags.size(); ++i) {
      *flags[i] = want[i] == '-' ? i % 2 == 0 : want[i] == 'f';
      before.push_back(*flags[i]);
    }
    // Seven is no index that any case expects, so reading it back proves that the state left the
    // index alone.
    g().running().machine.adIndex = 7;
    GameState::SetState(g().running(), S::None);
    GameState::SetState(g().running(), c.state);
    for (size_t i = 0; i < flags.size(); ++i)
      EXPECT_EQ(*flags[i], want[i] == '-' ? before[i] : want[i] == 't') << "flag " << i;
    EXPECT_EQ(GameState::AdIndex(g().running()), c.adIndex < 0 ? 7 : c.adIndex);
  }
}

TEST_F(FlowTest, GameOverAndPausePlaceTheirButtonsAndEveryGameOverAsksForAnAd) {
  struct CountingAds : eng::sdk::NullAds {
    int requests = 0;
    void RequestInterstitial(const std::string&, const std::string&, const std::string&) override {
      ++requests;
    }
  } ads;
  // The fixture's game was built with other services, so it is dropped and a new one is made on
  // the same store with the counting ads.
  game.reset();
  eng::Services services;
  services.ads = &ads;
  game = std::make_unique<Game>(store, eng::kLogicalWidth, eng::kLogicalHeight,
                                eng::PlatformKind::Desktop, services);
  g().ToPlay();
  auto& monitor = On<ButtonPosition>("MoniterButton", g());
  auto& video = On<ButtonPosition>("AdsButton", g());
  // Counts from here, so requests made while the game starts up do not matter.
  int before = ads.requests;
  GameState::SetState(g().running(), S::Home_GameOver);
  // Stops 0.1 s short of the delay; the next frame of 0.2 s goes past it. The two checks together
  // pin the request to kGainShown.
  g().Frame(GameState::kGainShown - 0.1f);
  EXPECT_EQ(ads.requests, before) << "the diamonds the game paid are seen first";
  g().Frame(0.2f);
  EXPECT_EQ(ads.requests, before + 1);
  EXPECT_EQ(monitor.x, 675);
  EXPECT_EQ(monitor.y, 1056);
  // Beside the card under the board, clear of the board's cells.
  EXPECT_EQ(video.x, 830);
  EXPECT_EQ(video.y, 502);
  GameState::SetState(g().running(), S::Shop_Dialog);
  EXPECT_EQ(video.y, 538);
  GameState::SetState(g().running(), S::Home_Pause);
  EXPECT_EQ(video.y, 1090);
  EXPECT_EQ(g().Find("AdsButton")->Position(), (eng::Vec3{540, 1090, 0}));
  GameState::SetState(g().running(), S::ComPlay_Monitor);
  // More than the monitor's five seconds, so the state returns to Home_GameOver by itself. That
  // return belongs to the same game over and must not bring a second request, even after the full
  // delay.
  g().Frame(5.5f);
  EXPECT_EQ(GameState::GetState(g().running()), S::Home_GameOver);
  g().Frame(GameState::kGainShown);
  EXPECT_EQ(ads.requests, before + 1) << "one game over asks once";
  // Left before its time, the next game over still asks for its ad.
  GameState::SetState(g().running(), S::UserPlay);
  GameState::SetState(g().running(), S::Home_GameOver);
  // Leaves the game over at once, long before the delay is up. The request must still go out and
  // not be lost with the state.
  GameState::SetState(g().running(), S::Home_First);
  g().Frame(0.02f);
  EXPECT_EQ(ads.requests, before + 2);
}

TEST_F(FlowTest, HomeKeepsTheBoardAndPlayStartsOverOnlyWhenItIsFull) {
  g().ToPlay();
  // Pairs of cell index and value. With only two cells filled the board is not full, so Play has
  // to carry on with this game.
  g().SetCells({{0, 3}, {1, 4}});
  g().data().SetScore(40);
  GameState::SetState(g().running(), S::Home_Pause);
  g().Click("HomeButton");
  EXPECT_EQ(GameState::GetState(g().running()), S::Home_First);
  g().Click("PlayButton");
  EXPECT_EQ(GameState::GetState(g().running()), S::ComPlay_NewBlock);
  EXPECT_EQ(g().data().GetData(1), 4);
  EXPECT_EQ(g().data().score, 40);

  // Fills the board with 1 and 2 like a chessboard of five columns: cells 0 and 1 get 1 and 2,
  // cell 5 gets 2 and cell 6 gets 1. No cell is left empty and no two side by side are equal.
  for (int i = 0; i < kCellCount; ++i) g().SetCell(i, 1 + (i % 5 + i / 5) % 2);
  GameState::SetState(g().running(), S::Home_GameOver);
  g().Click("HomeButton");
  EXPECT_TRUE(g().running().checkGameOver->IsGameOver());  // home kept the full board
  g().Click("PlayButton");
  EXPECT_EQ(GameState::GetState(g().running()), S::ComPlay_NewBlock);
  for (int i = 0; i < kCellCount; ++i) EXPECT_EQ(g().data().GetData(i), 0);
  EXPECT_EQ(g().data().score, 0);
  EXPECT_GT(Piece(g()).GetBlockCount(), 0);
}

TEST_F(FlowTest, ReplayStartsANewGame) {
  g().ToPlay();
  g().SetCells({{6, 2}});
  g().data().SetScore(70);
  // Raises both prices above their starting values, so the 25 and 100 expected at the end show
  // that a new game resets them.
  g().data().AddDeletePrice();
  g().data().AddBoompPrice();
  GameState::SetState(g().running(), S::Home_Pause);
  g().Click("ReplayButton");
  EXPECT_EQ(GameState::GetState(g().running()), S::Home_Pause) << "a game with a score asks first";
  g().Click("ConfirmDialog/NewGameButton");
  EXPECT_EQ(GameState::GetState(g().running()), S::ComPlay_NewBlock);
  EXPECT_EQ(g().data().GetData(6), 0);
  EXPECT_EQ(g().data().score, 0);
  EXPECT_EQ(g().data().deletePrice, 25);
  EXPECT_EQ(g().data().boompPrice, 100);
}

TEST_F(FlowTest, PauseAndTheDiamondCounterActOnlyWhileEnabled) {
  g().ToPlay();
  GameState::SetState(g().running(), S::Home_GameOver);
  // The pause button stays enabled on the game over screen and leads to the pause screen from
  // there too.
  g().Click("PauseButton");
  EXPECT_EQ(GameState::GetState(g().running()), S::Home_Pause);
  GameState::SetState(g().running(), S::ComPlay_Monitor);
  // Entering the monitor state disables both buttons, so neither click may change the state.
  g().Click("PauseButton");
  g().Click("DiamondBGButton");
  EXPECT_EQ(GameState::GetState(g().running()), S::ComPlay_Monitor);
  GameState::SetState(g().running(), S::UserPlay);
  g().Click("DiamondBGButton");
  EXPECT_EQ(GameState::GetState(g().running()), S::Home_Pause);
  // Calls the action directly because this button is hidden on the pause screen.
  On<ScreenButton>("MoniterButton", g()).SetAction();
  EXPECT_EQ(GameState::GetState(g().running()), S::ComPlay_Monitor);
  GameState::SetState(g().running(), S::Home_First);
  g().Click("buttons/RankButton");
  EXPECT_EQ(GameState::GetState(g().running()), S::Home_First);
}

TEST_F(FlowTest, TheShopOpensFromHomeAndInPlaceOnTheNotEnoughScreen) {
  g().ToHome();
  auto& shop = On<ShopDialog>("shopDialog", g());
  g().Click("buttons/ShopButton");
  EXPECT_EQ(GameState::GetState(g().running()), S::Shop_Dialog);
  EXPECT_FALSE(shop.disable);
  g().Click("shopDialog/CloseButton");
  EXPECT_EQ(GameState::GetState(g().running()), S::Home_First);
  EXPECT_TRUE(shop.disable);

  g().Click("PlayButton");
  g().Frames(40);
  // With no diamonds the booster cannot be paid for, which is what leads to NotEnough.
  g().data().SetDiamond(0);
  g().Click("DeleteButton");
  ASSERT_EQ(GameState::GetState(g().running()), S::NotEnough);
  // Unlike the shop button at home, this one keeps the state. The dialog and the video button take
  // the place of the pause panel and the hint while the machine stays in NotEnough.
  g().Click("StoreButton");
  EXPECT_EQ(GameState::GetState(g().running()), S::NotEnough);
  EXPECT_FALSE(shop.disable);
  for (const char* name : {"shopDialog", "AdsButton"}) EXPECT_TRUE(g().Shown(name)) << name;
  for (const char* name : {"pause", "notEnough", "StoreButton"})
    EXPECT_FALSE(g().Shown(name)) << name;
  EXPECT_EQ(On<ButtonPosition>("AdsButton", g()).y, 538);
  // Called directly so that no frame runs in between, since ComPlay_NewBlock can be seen only
  // until the next one.
  shop.SetAction();  // what the close button does; the next frame goes on to play
  EXPECT_EQ(GameState::GetState(g().running()), S::ComPlay_NewBlock);

  // A video watched from that shop leaves NotEnough; closing still goes back to play.
  g().Frames(40);
  g().Click("DeleteButton");
  g().Click("StoreButton");
  g().Click("AdsButton");
  EXPECT_EQ(GameState::GetState(g().running()), S::ComPlay_VideoAds);
  // By now the state is ComPlay_VideoAds, so the way back cannot be read from the state alone:
  // this close has to lead to play, whereas the one after opening from home led to Home_First.
  g().Click("shopDialog/CloseButton");
  EXPECT_EQ(GameState::GetState(g().running()), S::UserPlay);
  EXPECT_TRUE(shop.disable);
}

}  // namespace
}  // namespace quintet::test
