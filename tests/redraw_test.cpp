// Redrawing only what changed: a still screen is not drawn again and lets the
// front end wait, a moving one is drawn every frame and never waits.
#include "engine/redraw.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/routine.h"
#include "game/flow/RunningGame.h"
#include "game/piece/nblock.h"
#include "tests/play_fixture.h"

namespace quintet::test {
namespace {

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
      {"play screen, the guide spins around two cells", [this] { Play(), Deal(true); }, 60, 60},
      {"a 7 on the board shimmers", [this] { Play(), Deal(false), SetCell(3, 7); }, 5, 30},
  };
  for (const Screen& s : screens) {
    SCOPED_TRACE(s.name);
    TearDown();
    SetUp();
    redraw = {};
    s.show();
    EXPECT_TRUE(Step()) << "the first frame is always drawn";
    int changed = 0;
    for (int i = 0; i < 60; ++i) changed += Step();
    EXPECT_GE(changed, s.minChanged);
    EXPECT_LE(changed, s.maxChanged);
    double wait = redraw.IdleWait(*engine);
    if (s.maxChanged == 0) {
      EXPECT_GT(wait, 0);
      EXPECT_LE(wait, eng::Redraw::kMaxWait);
    } else {
      EXPECT_EQ(wait, 0);
    }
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
  for (int i = 0; i < 60; ++i) Step();
  DropAt(CellCentre(2, 2));
  int frames = 0;
  while (GameState::GetState(RunningGame::Of(*engine)) != EGameState::UserPlay && frames < 600) {
    Step();
    EXPECT_EQ(redraw.IdleWait(*engine), 0) << "frame " << frames << " of the merge";
    ++frames;
  }
  EXPECT_GT(frames, 30);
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
    eng::DrawList l = base;
    change(l);
    EXPECT_NE(eng::HashDrawList(l), same) << name;
  }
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
  EXPECT_DOUBLE_EQ(redraw.IdleWait(engine), eng::Redraw::kMaxWait);
  s->StartRoutine("Nap", s->Nap(0.03f));
  EXPECT_NEAR(redraw.IdleWait(engine), 0.03, 1e-4);
}

}  // namespace
}  // namespace quintet::test
