// Redrawing only what changed: a still screen is not drawn again and lets the
// front end sleep until something is due, a moving one is drawn every frame and
// never waits; the guide's spin is the front end's to draw, and only where it is
// seen.
#include "engine/redraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/routine.h"
#include "game/flow/RunningGame.h"
#include "game/piece/nblock.h"
#include "tests/play_fixture.h"

namespace quintet::test {
namespace {

// Steps the real game scene and asks eng::Redraw whether its picture has to be drawn again and how
// long a front end may sleep. A frame goes round in one order: the engine runs it, Changed gets
// the new draw list and the clock, IdleWait answers with the sleep, and Step turns the time slept
// into the next frame's length. The redraw object remembers across these calls, so a test that
// rebuilds the engine resets it too. Hand-made lists check the hash and the waits without the
// game.
class RedrawTest : public PlayFixture {
 protected:
  eng::Redraw redraw;

  // One frame; whether its list differs from the last one drawn.
  bool Step() {
    Frame();
    eng::DrawList list = eng::BuildDrawList(scene(), int(kW), int(kH));
    return redraw.Changed(list, engine->preciseNow());
  }
  // A one-cell (or two-cell) piece of 1s, grown in.
  void Deal(bool twoCells) {
    MakePiece(twoCells ? std::vector<int>{50} : std::vector<int>{0, 1});
    // One second at kDt, so the piece has stopped growing and its growth is not counted as a
    // change.
    Frames(60);
  }
};

struct Screen {
  const char* name;
  std::function<void()> show;
  int minChanged, maxChanged;  // of 60 frames
};

TEST_F(RedrawTest, StillScreensAreNotDrawnAgainAndMovingOnesAreEveryFrame) {
  const std::vector<Screen> screens = {
      {"home screen", [this] { Frame(1.0f); }, 0, 0},
      {"play screen, one cell waiting", [this] { Play(), Deal(false); }, 0, 0},
      {"play screen, the guide spins around two cells", [this] { Play(), Deal(true); }, 0, 0},
      {"the pause screen over two cells",
       [this] {
         Play(), Deal(true), GameState::SetState(RunningGame::Of(*engine), EGameState::Home_Pause),
             Frames(30);
       },
       0, 0},
      {"a 7 on the board shimmers", [this] { Play(), Deal(false), SetCell(3, 7); }, 5, 30},
  };
  for (const Screen& s : screens) {
    SCOPED_TRACE(s.name);
    // gtest calls these once around the whole test, so each case rebuilds the engine by hand; the
    // lambdas reach the new one through the fixture.
    TearDown();
    SetUp();
    // Forgets the last case's list, without which the first Step could find nothing changed.
    redraw = {};
    s.show();
    EXPECT_TRUE(Step()) << "the first frame is always drawn";
    int changed = 0;
    for (int i = 0; i < 60; ++i) changed += Step();
    EXPECT_GE(changed, s.minChanged);
    EXPECT_LE(changed, s.maxChanged);
    double wait = redraw.IdleWait(*engine);
    if (s.maxChanged == 0) {
      EXPECT_GT(wait, 1.0) << "a still screen sleeps until something is due";
    } else {
      // A shimmer may change as few as 5 of the 60 frames, yet the front end may not sleep,
      // whether or not the last frame was one of them.
      EXPECT_EQ(wait, 0);
    }
  }
}

// The guide's own angle and turn as drawn, over 30 frames.
struct GuideDrawn {
  bool shown = false;
  float spin = 0;
  bool turned = false;
};

TEST_F(RedrawTest, TheGuideSpinsOnlyWhereItIsSeenAndNotWithReducedMotion) {
  struct Case {
    const char* name;
    std::function<void()> show;
    bool spins;
  };
  const std::vector<Case> cases = {
      {"play screen", [] {}, true},
      {"pause screen",
       [this] { GameState::SetState(RunningGame::Of(*engine), EGameState::Home_Pause); }, false},
      {"the video",
       [this] { GameState::SetState(RunningGame::Of(*engine), EGameState::ComPlay_VideoAds); },
       false},
      {"reduced motion", [this] { engine->SetReducedMotion(true); }, false},
  };
  auto guide = [this] {
    eng::DrawList list = eng::BuildDrawList(scene(), int(kW), int(kH));
    for (const eng::DrawItem& d : list.items)
      if (d.image.set == "rotateguide") return std::optional<eng::DrawItem>(d);
    return std::optional<eng::DrawItem>();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Play();
    Deal(true);
    c.show();
    Frames(5);
    std::optional<eng::DrawItem> first = guide();
    // The guide is expected in all four cases, spinning or not; the assert also guards the reads
    // through the optional below.
    ASSERT_TRUE(first) << "the guide is drawn";
    Frames(30);
    std::optional<eng::DrawItem> later = guide();
    ASSERT_TRUE(later);
    EXPECT_EQ(later->rotation != first->rotation, c.spins);
    EXPECT_EQ(later->spin != 0, c.spins) << "the front end is told it spins";
  }
}

TEST_F(RedrawTest, AChainOfMergesNeverLetsTheFrontEndWait) {
  Play();
  Deal(false);
  // A 1 dropped on cell 12 merges with 2 and 7, the 2 it becomes with 10 and 11.
  SetCell(2, 1);
  SetCell(7, 1);
  SetCell(10, 2);
  SetCell(11, 2);
  // Step, not Frames, so that redraw has already seen the settled board when the drop comes.
  for (int i = 0; i < 60; ++i) Step();
  DropAt(CellCentre(2, 2));
  int frames = 0;
  // The drop has to take the state out of UserPlay for the loop to run at all; the cap of 600
  // frames, ten seconds, ends a merge that hangs.
  while (GameState::GetState(RunningGame::Of(*engine)) != EGameState::UserPlay && frames < 600) {
    Step();
    EXPECT_EQ(redraw.IdleWait(*engine), 0) << "frame " << frames << " of the merge";
    ++frames;
  }
  EXPECT_GT(frames, 30);
  // Three 1s made a 2 and three 2s a 3, both on the cell of the drop.
  EXPECT_EQ(Data().GetData(12), 3);
}

TEST(DrawListHash, EveryFieldARendererReadsCounts) {
  eng::DrawList base;
  base.screenWidth = 1080;
  base.screenHeight = 1920;
  eng::DrawItem sprite;
  sprite.image = {"tile", 2};
  sprite.x = 100;
  sprite.y = 200;
  sprite.width = sprite.height = 168;
  eng::DrawItem text;
  text.kind = eng::DrawItem::Kind::Text;
  text.text = "120";
  text.height = 64;
  eng::DrawItem ring;
  ring.kind = eng::DrawItem::Kind::Outline;
  ring.width = ring.height = 200;
  ring.line = 8;
  base.items = {sprite, text, ring};
  const std::vector<std::pair<const char*, std::function<void(eng::DrawList&)>>> changes = {
      {"background", [](eng::DrawList& l) { l.background.g = 0.5f; }},
      {"one item more", [](eng::DrawList& l) { l.items.push_back(l.items[0]); }},
      {"x", [](eng::DrawList& l) { l.items[0].x += 0.01f; }},
      {"y", [](eng::DrawList& l) { l.items[0].y += 0.01f; }},
      {"width", [](eng::DrawList& l) { l.items[0].width = -168; }},
      {"height", [](eng::DrawList& l) { l.items[0].height = 160; }},
      {"rotation", [](eng::DrawList& l) { l.items[0].rotation = 1; }},
      {"spin", [](eng::DrawList& l) { l.items[0].spin = 1; }},
      {"alpha", [](eng::DrawList& l) { l.items[0].color.a = 0.99f; }},
      {"tint", [](eng::DrawList& l) { l.items[0].color.r = 0.5f; }},
      {"image index", [](eng::DrawList& l) { l.items[0].image.index = 3; }},
      {"image set", [](eng::DrawList& l) { l.items[0].image.set = "cell"; }},
      {"text", [](eng::DrawList& l) { l.items[1].text = "121"; }},
      {"alignment", [](eng::DrawList& l) { l.items[1].align = eng::TextAlign::Left; }},
      {"weight", [](eng::DrawList& l) { l.items[1].bold = false; }},
      {"frame width", [](eng::DrawList& l) { l.items[2].line = 12; }},
      {"items swapped", [](eng::DrawList& l) { std::swap(l.items[0], l.items[1]); }},
  };
  uint64_t same = eng::HashDrawList(base);
  EXPECT_EQ(eng::HashDrawList(base), same);
  for (const auto& [name, change] : changes) {
    // A fresh copy for each change, so that one cannot hide that another went unnoticed.
    eng::DrawList l = base;
    change(l);
    EXPECT_NE(eng::HashDrawList(l), same) << name;
  }
  // A spinning item's angle is the front end's to keep up with.
  eng::DrawList spinning = base;
  spinning.items[0].spin = -110;
  // Taken after the spin is set, because spin itself counts; only the angle differs between the
  // two hashes compared here.
  uint64_t spun = eng::HashDrawList(spinning);
  spinning.items[0].rotation = 45;
  EXPECT_EQ(eng::HashDrawList(spinning), spun);
}

// Waits `seconds` once, then stops.
class Sleeper : public eng::ComponentOf<Sleeper> {
 public:
  eng::Routine Nap(float seconds) { co_await eng::WaitSeconds{seconds}; }
};

TEST(RedrawWait, NeverPastTheNextRoutinesWake) {
  eng::Engine engine(1080, 1920, eng::PlatformKind::Desktop, eng::Services{});
  Sleeper* s = nullptr;
  engine.Begin([&](eng::Scene& scene) { s = scene.Create("s")->AddComponent<Sleeper>(); });
  eng::Redraw redraw;
  eng::DrawList still;
  for (int i = 0; i < 60; ++i) {
    engine.Frame(1.0f / 60);
    redraw.Changed(still, engine.preciseNow());
  }
  EXPECT_EQ(redraw.IdleWait(engine), eng::Redraw::kForever);
  // No wake was planned, so 30 seconds asleep are cut to the second argument, 0.1.
  EXPECT_FLOAT_EQ(redraw.Step(30, 0.1), 0.1f) << "a sleep for nothing does not jump the game";
  s->StartRoutine("Nap", s->Nap(0.03f));
  EXPECT_NEAR(redraw.IdleWait(engine), 0.03, 1e-4);
  // A timer counted in ticks, asked for in the frame.
  engine.Frame(0);
  // WakeBy takes a moment on the engine's clock, not a delay; 0.01 away comes before the nap's
  // 0.03, and the nearer one wins.
  engine.WakeBy(engine.preciseNow() + 0.01);
  EXPECT_NEAR(redraw.IdleWait(engine), 0.01, 1e-4);
  engine.Frame(0.03f);
  engine.WakeBy(engine.preciseNow() + 2);
  EXPECT_NEAR(redraw.IdleWait(engine), 2, 1e-4);
  // Step is given no engine, so it goes by what IdleWait answered before: the planned 2 seconds
  // pass whole despite the cap of 0.1, and oversleeping to 9 still gives 2.
  EXPECT_FLOAT_EQ(redraw.Step(2.0, 0.1), 2.0f) << "the frame after the sleep is on time";
  EXPECT_FLOAT_EQ(redraw.Step(9.0, 0.1), 2.0f);
  // Something that spins wakes a front end that draws the spin itself.
  eng::DrawList spinning;
  spinning.items.resize(1);
  spinning.items[0].spin = -110;
  redraw.Changed(spinning, engine.preciseNow());
  // A WakeBy request lasts until the next frame: one of its 2 seconds is still left after this
  // one, yet the last line expects no wake at all.
  engine.Frame(1);
  // The second argument bounds the wait while something spins; left out, the spin does not count.
  EXPECT_NEAR(redraw.IdleWait(engine, 0.05), 0.05, 1e-9);
  EXPECT_EQ(redraw.IdleWait(engine), eng::Redraw::kForever);
}

// A front end that sleeps whenever the screen is still: the timers the game
// counts in its ticks still end on time. The logo gives way to home after a
// second.
TEST_F(RedrawTest, ASleepingFrontEndKeepsTheGamesTime) {
  redraw = {};
  double clock = 0, slept = 0;
  int frames = 0;
  float dt = 0;
  while (GameState::GetState(RunningGame::Of(*engine)) != EGameState::Home_First && clock < 5) {
    Frame(dt);
    ++frames;
    redraw.Changed(eng::BuildDrawList(scene(), int(kW), int(kH)), engine->preciseNow());
    // A wait of 0 still costs one frame at 60 a second, so the clock moves on.
    slept = std::max(1.0 / 60, redraw.IdleWait(*engine));
    // With nothing due the sleep would have no end; leaving the loop lets the state check below
    // report it.
    if (slept == eng::Redraw::kForever) break;
    clock += slept;
    // Has to follow IdleWait, whose planned sleep it passes on whole; cut to 0.1, the game would
    // fall behind the clock.
    dt = redraw.Step(slept, 0.1);
  }
  EXPECT_EQ(GameState::GetState(RunningGame::Of(*engine)), EGameState::Home_First)
      << "the logo never ended";
  EXPECT_NEAR(clock, 1.0, 0.05);
  EXPECT_LT(frames, 50) << "the still logo was not slept through";
}

}  // namespace
}  // namespace quintet::test
