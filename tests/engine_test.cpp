// The engine semantics that the game relies on.
#include "engine/engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/camera.h"
#include "engine/routine.h"

namespace {

using eng::Engine;
using eng::Object;
using eng::Scene;

// Set only between SetUp and TearDown. Note checks it for null, so a hook that runs outside that
// span records nothing instead of writing through a stale pointer.
std::vector<std::string>* gCalls = nullptr;

// Records its hooks as "<tag>.<hook>".
class Probe : public eng::ComponentOf<Probe> {
 public:
  // The order is handed back by StartOrder and decides when Start runs. A lower number starts
  // earlier, so -20 comes before -10 and 0.
  explicit Probe(std::string tag = "", int order = 0) : tag(std::move(tag)), order(order) {}
  std::string tag;
  int order;
  int ticks = 0;
  int fixedTicks = 0;
  void Awake() override { Note("awake"); }
  void Start() override { Note("start"); }
  void Update() override {
    ++ticks;
    Note("tick");
  }
  void FixedUpdate() override { ++fixedTicks; }
  int StartOrder() const override { return order; }

 private:
  void Note(const char* hook) {
    if (gCalls) gCalls->push_back(tag + "." + hook);
  }
};

// GoogleTest builds a new fixture for each test, so the engine and the list of calls begin empty
// every time. calls is declared before engine and is therefore destroyed after it.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { gCalls = &calls; }
  void TearDown() override { gCalls = nullptr; }
  void Begin(const std::function<void(Scene&)>& build) { engine.Begin(build); }
  std::vector<std::string> calls;
  Engine engine{1080, 1920, eng::PlatformKind::Desktop, eng::Services{}};
};

TEST_F(EngineTest, FindByNameSeesOnlyActiveObjectsButPathsSeeHiddenOnes) {
  Object *canvas = nullptr, *hidden = nullptr, *deep = nullptr;
  Begin([&](Scene& s) {
    canvas = s.Create("Canvas");
    hidden = s.Create("Panel", canvas);
    // Only Panel's own flag is cleared. Row and Button keep theirs set, which lets the test tell
    // an object's own flag apart from its state under its parents.
    hidden->SetActive(false);
    deep = s.Create("Button", s.Create("Row", hidden));
  });
  Scene& s = engine.scene();
  EXPECT_EQ(s.FindByName("Canvas"), canvas);
  EXPECT_EQ(s.FindByName("Panel"), nullptr);
  EXPECT_EQ(s.FindByName("Button"), nullptr);  // active itself, but under a hidden parent
  EXPECT_EQ(canvas->Find("Panel"), hidden);
  // A path is followed child by child from the object it is asked of and ignores the active flags,
  // so it reaches Button through the hidden Panel. A step that matches nothing gives null, and so
  // does an empty path, which does not mean the object itself.
  EXPECT_EQ(canvas->Find("Panel/Row/Button"), deep);
  EXPECT_EQ(canvas->Find("Panel/Nothing"), nullptr);
  EXPECT_EQ(canvas->Find(""), nullptr);
  EXPECT_FALSE(deep->ActiveInHierarchy());
  // Showing the parent is enough for FindByName to see Button again, because Button's own flag was
  // never cleared.
  hidden->SetActive(true);
  EXPECT_EQ(s.FindByName("Button"), deep);
}

TEST_F(EngineTest, CopyOfTemplateIsNamedCloneAndCarriesTheValuesSetOnItsComponents) {
  Object* tmpl = nullptr;
  Begin([&](Scene& s) {
    tmpl = s.CreateTemplate("number");
    // The 42 is written after the constructor has run. Finding it in the copy proves that the copy
    // takes the component's present values and is not simply built anew with ticks at 0.
    tmpl->AddComponent<Probe>("t")->ticks = 42;
    s.CreateTemplate("inner", tmpl)->AddComponent<Probe>("inner");
  });
  EXPECT_TRUE(calls.empty());  // templates never wake
  Object* copy = engine.scene().Instantiate(*tmpl);
  EXPECT_EQ(copy->Name(), "number(Clone)");
  // Only the top of the copied tree gets the "(Clone)" suffix; the children keep their plain
  // names, so paths below the copy still work.
  EXPECT_EQ(copy->Child(0)->Name(), "inner");
  EXPECT_EQ(copy->GetComponent<Probe>()->ticks, 42);
  // The copied component must belong to the copy. If it still pointed at the template's object, it
  // would act on something outside the scene.
  EXPECT_EQ(&copy->GetComponent<Probe>()->object(), copy);
  // Made during a frame: woken at once, started before its first tick.
  EXPECT_EQ(calls, (std::vector<std::string>{"t.awake", "inner.awake"}));
  engine.Frame(0.016f);
  EXPECT_EQ(calls, (std::vector<std::string>{"t.awake", "inner.awake", "t.start", "inner.start",
                                             "t.tick", "inner.tick"}));
  EXPECT_EQ(engine.scene().FindByName("number"), nullptr);  // the template is not in the scene
}

TEST_F(EngineTest, DestroyedObjectIsGoneAtOnceAndRemovedAtTheEndOfTheFrame) {
  Object *a = nullptr, *child = nullptr;
  Begin([&](Scene& s) {
    a = s.Create("a");
    child = s.Create("child", a);
    child->AddComponent<Probe>("c");
  });
  // The reference has to give up the child although only its parent is passed to Destroy, so
  // destruction reaches down the whole tree at once. The live count drops by 2 for the same
  // reason: a and child.
  eng::ObjectRef ref(child);
  int before = engine.scene().LiveObjectCount();
  engine.scene().Destroy(a);
  EXPECT_FALSE(ref);  // gone for every reference check at once
  EXPECT_EQ(engine.scene().FindByName("a"), nullptr);
  EXPECT_EQ(engine.scene().LiveObjectCount(), before - 2);
  EXPECT_EQ(engine.scene().RootCount(), 1);  // still in place until the frame ends
  // Drops the awake and start entries that Begin produced, so anything found after the frame can
  // only come from the destroyed child.
  calls.clear();
  engine.Frame(0.016f);
  EXPECT_TRUE(calls.empty());  // destroyed objects do not tick
  EXPECT_EQ(engine.scene().RootCount(), 0);
}

// A child destroyed with its parent, then moved out of it before the frame ends,
// is removed all the same, wherever it went.
TEST_F(EngineTest, AnObjectDestroyedWithItsParentAndMovedOutIsRemovedAtTheEndOfTheFrame) {
  // The two passes cover both places a destroyed child can end up: among the roots, through
  // DetachChildren, or under b, which is alive and stays in the scene.
  for (bool toRoot : {true, false}) {
    SCOPED_TRACE(toRoot ? "to the root" : "under a live object");
    // Each pass builds its own engine, so the second one does not start from a scene that the
    // first has already changed.
    Engine own{1080, 1920, eng::PlatformKind::Desktop, eng::Services{}};
    Object *a = nullptr, *b = nullptr, *child = nullptr;
    own.Begin([&](Scene& s) {
      a = s.Create("a");
      b = s.Create("b");
      child = s.Create("child", a);
      child->AddComponent<Probe>("c");
    });
    own.scene().Destroy(a);
    if (toRoot)
      a->DetachChildren();
    else
      child->SetParent(b, true);
    calls.clear();
    own.Frame(0.016f);
    EXPECT_TRUE(calls.empty());
    // The child must be missing from both places. Left among the roots it would make this count 2,
    // and left under b it would show in the child count below.
    EXPECT_EQ(own.scene().RootCount(), 1);  // b alone
    EXPECT_EQ(b->ChildCount(), 0);
  }
}

TEST_F(EngineTest, DetachChildrenTakesEffectAtOnceAndKeepsWorldPlaces) {
  Object* parent = nullptr;
  Begin([&](Scene& s) {
    parent = s.Create("piece");
    parent->SetLocalPosition({10, 20, 0});
    s.Create("cell", parent)->SetLocalPosition({1, 2, 0});
  });
  Object* cell = parent->Child(0);
  // The cell is destroyed before it is detached to show that a destroyed object can still be moved
  // and asked for its place until the frame ends. Its world position is the sum of both local
  // ones: 10 + 1 and 20 + 2.
  engine.scene().Destroy(cell);
  parent->DetachChildren();
  EXPECT_EQ(parent->ChildCount(), 0);
  EXPECT_EQ(cell->Parent(), nullptr);
  EXPECT_EQ(cell->Position(), (eng::Vec3{11, 22, 0}));
}

// Wakes follow the order of creation, while starts are sorted by StartOrder: rules (-20), board
// (-10), late (0). A Start may therefore count on every object made in Begin having been woken.
TEST_F(EngineTest, EveryWakeRunsBeforeAnyStartAndStartOrderIsFixed) {
  Begin([&](Scene& s) {
    s.Create("board")->AddComponent<Probe>("board", -10);
    s.Create("late")->AddComponent<Probe>("late", 0);
    s.Create("rules")->AddComponent<Probe>("rules", -20);
  });
  EXPECT_EQ(calls, (std::vector<std::string>{"board.awake", "late.awake", "rules.awake",
                                             "rules.start", "board.start", "late.start"}));
}

TEST_F(EngineTest, HiddenObjectsDoNotTick) {
  Probe *shown = nullptr, *hidden = nullptr;
  Begin([&](Scene& s) {
    shown = s.Create("shown")->AddComponent<Probe>("s");
    Object* parent = s.Create("parent");
    hidden = s.Create("child", parent)->AddComponent<Probe>("h");
    // The child itself stays active and is hidden only through its parent, which must be enough to
    // stop both its Update and its FixedUpdate.
    parent->SetActive(false);
  });
  // A fixed step is 0.02 s, so this one frame of 0.05 s gives the shown probe a single Update but
  // two FixedUpdates, with 0.01 s carried over to the next frame.
  engine.Frame(0.05f);
  EXPECT_EQ(shown->ticks, 1);
  EXPECT_EQ(hidden->ticks, 0);
  EXPECT_EQ(hidden->fixedTicks, 0);
  EXPECT_EQ(shown->fixedTicks, 2);
}

TEST_F(EngineTest, FixedStepsComeFromTheAccumulatedTime) {
  Probe* p = nullptr;
  Begin([&](Scene& s) { p = s.Create("p")->AddComponent<Probe>("p"); });
  struct Case {
    float dt;
    int fixedTotal;
  };
  // The totals follow the summed time, not the single frames: 0.01 s gives no step, 0.02 s one,
  // 0.04 s two, 0.09 s four, and 0.095 s still four. A frame of zero length adds nothing.
  const Case cases[] = {{0.01f, 0}, {0.01f, 1}, {0.02f, 2}, {0.05f, 4}, {0.005f, 4}, {0.0f, 4}};
  for (const Case& c : cases) {
    engine.Frame(c.dt);
    EXPECT_EQ(p->fixedTicks, c.fixedTotal) << "after a frame of " << c.dt;
  }
  // 0.015 s left over and 50 frames of 1/60 s make 0.848 s: 42 more steps.
  for (int i = 0; i < 50; ++i) engine.Frame(1.0f / 60);
  EXPECT_EQ(p->fixedTicks, 4 + 42);
}

class Blinker : public eng::ComponentOf<Blinker> {
 public:
  std::vector<float> shownAt;
  // Notes the time before each wait, so shownAt holds one entry for every pass begun, including
  // one whose wait is never finished.
  eng::Routine Blink(int times) {
    for (int i = 0; i < times; ++i) {
      shownAt.push_back(eng::Time::Now());
      co_await eng::WaitSeconds{0.1f};
    }
  }
};

TEST_F(EngineTest, RoutinesWaitAndStopByName) {
  Blinker* b = nullptr;
  Begin([&](Scene& s) { b = s.Create("b")->AddComponent<Blinker>(); });
  b->StartRoutine("Blink", b->Blink(3));
  ASSERT_EQ(b->shownAt.size(), 1u);  // runs at once up to its first wait
  // Five frames of 0.05 s reach 0.25 s. The waits end at 0.10 and 0.20, which adds the second and
  // third entries to the one made at time 0.
  for (int i = 0; i < 5; ++i) engine.Frame(0.05f);
  EXPECT_EQ(b->shownAt.size(), 3u);
  EXPECT_FLOAT_EQ(b->shownAt[1], 0.10f);
  EXPECT_FLOAT_EQ(b->shownAt[2], 0.20f);

  // The new routine runs to its first wait inside StartRoutine and so adds the fourth entry before
  // it is stopped. The other nine passes must not follow.
  b->StartRoutine("Blink", b->Blink(10));
  b->StopRoutine("Blink");
  for (int i = 0; i < 5; ++i) engine.Frame(0.05f);
  EXPECT_EQ(b->shownAt.size(), 4u);
}

TEST_F(EngineTest, ScriptedRandomValuesComeFirstAndOutOfRangeOnesAreSkipped) {
  Begin([](Scene&) {});
  std::vector<int> skipped;
  // Reports each queued value that did not fit the range asked for. Here 150 is dropped by the
  // second call, which then goes on to 99 in the same call.
  engine.random().onSkipped = [&](int v, int, int) { skipped.push_back(v); };
  for (int v : {5, 150, 99}) engine.random().Queue(v);
  EXPECT_EQ(eng::Random::Range(0, 100), 5);
  EXPECT_EQ(eng::Random::Range(0, 100), 99);
  EXPECT_EQ(skipped, std::vector<int>{150});
  // The queue is empty by now, so these values come from the generator. They show that the upper
  // bound is exclusive: Range(1, 3) gives 1 or 2.
  for (int i = 0; i < 1000; ++i) {
    int v = eng::Random::Range(1, 3);
    ASSERT_TRUE(v == 1 || v == 2);
  }
  // An empty range gives back its lower bound.
  EXPECT_EQ(eng::Random::Range(4, 4), 4);
  engine.random().Seed(7);
  int first = eng::Random::Range(0, 1000000);
  engine.random().Seed(7);
  EXPECT_EQ(eng::Random::Range(0, 1000000), first);
}

// The front ends take seeds from players (--seed, ?seed=) and from the system;
// every seed they use must be one that the driver's `random seed N` takes too.
TEST(SeedTest, SeedsAreDecimalAndFitASignedSixtyFourBitInteger) {
  struct Case {
    const char* text;
    bool ok;
    uint64_t seed;
  };
  for (const Case& c : std::vector<Case>{{"0", true, 0},
                                         {"007", true, 7},
                                         {"9223372036854775807", true, eng::kMaxSeed},
                                         {"9223372036854775808", false, 0},
                                         {"99999999999999999999", false, 0},
                                         {"", false, 0},
                                         {"-1", false, 0},
                                         {"+1", false, 0},
                                         {" 1", false, 0},
                                         {"12x", false, 0}}) {
    // Starts from a value that no case expects, so the check below can see that a refused text
    // leaves the caller's seed untouched.
    uint64_t seed = 99;
    EXPECT_EQ(eng::ParseSeed(c.text, &seed), c.ok) << c.text;
    EXPECT_EQ(seed, c.ok ? c.seed : 99) << c.text;
  }
  // Even with every bit of both words set the result stays at the largest seed that ParseSeed
  // accepts, so a seed made from system randomness can be typed in again.
  EXPECT_EQ(eng::SeedFromWords(0xFFFFFFFFu, 0xFFFFFFFFu), eng::kMaxSeed);
}

TEST_F(EngineTest, TransformsComposeThroughParents) {
  Object *parent = nullptr, *child = nullptr;
  Begin([&](Scene& s) {
    parent = s.Create("p");
    parent->SetLocalPosition({0, -76.5f, 180});
    parent->SetLocalEulerZ(90);
    parent->SetLocalScale({2, 2, 1});
    child = s.Create("c", parent);
    child->SetLocalPosition({-8.75f, 0, -10});
  });
  eng::Vec3 w = child->Position();
  // The child's offset is scaled by 2 to -17.5 along x and then turned by 90 degrees, which lays
  // it along -y. Hence x is 0 and y is -76.5 - 17.5 = -94. The z scale is 1, so z is 180 - 10 =
  // 170.
  EXPECT_NEAR(w.x, 0, 1e-4);
  EXPECT_NEAR(w.y, -76.5f - 17.5f, 1e-4);
  EXPECT_NEAR(w.z, 170, 1e-4);
  // Sets the world angle. Under a parent turned by 90 the local angle has to be -90, which reads
  // back as 270.
  child->SetEulerZ(0);
  EXPECT_FLOAT_EQ(child->EulerZ(), 0);
  EXPECT_FLOAT_EQ(child->LocalEulerZ(), 270);
  parent->SetLocalEulerZ(-6);
  EXPECT_FLOAT_EQ(parent->LocalEulerZ(), 354);  // read back in [0, 360)
  // The target is a world position, so the turn and scale of the parent must be undone to store it
  // as a local one.
  child->SetPosition({5, 5, 5});
  EXPECT_NEAR(child->Position().x, 5, 1e-4);
  EXPECT_NEAR(child->Position().y, 5, 1e-4);
}

class Pointer : public eng::ComponentOf<Pointer>, public eng::PointerHandler {
 public:
  std::vector<std::string> got;
  void OnPointerDown() override { got.push_back("down"); }
  void OnPointerDrag() override { got.push_back("drag"); }
  void OnPointerUp() override { got.push_back("up"); }
};

TEST_F(EngineTest, PressesReachControlsFirstAndThenHitAreas) {
  Pointer* piece = nullptr;
  int clicks = 0;
  Begin([&](Scene& s) {
    Object* cam = s.Create("Camera");
    cam->AddComponent<eng::Camera>()->orthographicSize = 100;
    Object* p = s.Create("piece");
    piece = p->AddComponent<Pointer>();
    auto* hit = p->AddComponent<eng::HitArea>();
    // Half the width plus the radius gives the reach of the box: 8.75 + 30 = 38.75 units. The
    // camera shows 200 units over 1920 pixels, or 9.6 pixels a unit, which makes 372 pixels.
    hit->width = hit->height = 17.5f;
    hit->radius = 30;
    Object* canvas = s.Create("Canvas");
    canvas->AddComponent<eng::Canvas>();
    Object* b = s.Create("Play", canvas);
    b->SetLocalPosition({100, 100, 0});
    b->AddComponent<eng::Button>()->onClick = [&] { ++clicks; };
  });
  auto push = [&](eng::InputEvent::Kind k, float x, float y) {
    eng::InputEvent e;
    e.kind = k;
    e.x = x;
    e.y = y;
    engine.input().Push(e);
  };
  using K = eng::InputEvent::Kind;
  // The piece's box reaches 38.75 units (372 px) from the screen centre.
  push(K::PointerDown, 540 + 360, 960);
  engine.Frame(0.016f);
  // Far outside the piece, yet the drag and the release still go to it: a press belongs to the
  // object it began on until it ends.
  push(K::PointerMove, 10, 10);
  engine.Frame(0.016f);
  push(K::PointerUp, 10, 10);
  engine.Frame(0.016f);
  // A held press sends one drag in every frame, the frame of the press included, and none in the
  // frame of the release.
  EXPECT_EQ(piece->got, (std::vector<std::string>{"down", "drag", "drag", "up"}));
  push(K::PointerDown, 540 + 380, 960);  // outside the rounded box
  push(K::PointerUp, 540 + 380, 960);
  engine.Frame(0.016f);
  EXPECT_EQ(piece->got.size(), 4u);
  push(K::PointerDown, 100, 100);
  push(K::PointerUp, 120, 80);
  push(K::PointerDown, 100, 100);
  push(K::PointerUp, 400, 400);  // released elsewhere: no click
  engine.Frame(0.016f);
  EXPECT_EQ(clicks, 1);
  eng::InputEvent click;
  // A Click event names its control and needs no coordinates, so it works without a press and a
  // release.
  click.kind = K::Click;
  click.control = "Play";
  engine.input().Push(click);
  engine.Frame(0.016f);
  EXPECT_EQ(clicks, 2);
}

// A component taken off its object between frames (the piece drops its hit area
// when an ad's reward, delivered at the start of a frame, deals a new piece) stays
// an empty place in the scene's lists until that frame's end, and a press in the
// same frame must step over it.
TEST_F(EngineTest, APressRightAfterAHitAreaWasTakenOffFindsTheHitAreasLeft) {
  Pointer* piece = nullptr;
  Object* old = nullptr;
  Begin([&](Scene& s) {
    s.Create("Camera")->AddComponent<eng::Camera>()->orthographicSize = 100;
    old = s.Create("old piece");
    // This area is made first and also covers the middle of the screen, where the press lands. The
    // piece gets the press only if the search passes the emptied place and goes on.
    old->AddComponent<eng::HitArea>()->width = 500;
    Object* p = s.Create("piece");
    piece = p->AddComponent<Pointer>();
    p->AddComponent<eng::HitArea>()->width = 20;
  });
  engine.Frame(0.016f);
  old->RemoveComponent<eng::HitArea>();
  eng::InputEvent e;
  e.kind = eng::InputEvent::Kind::PointerDown;
  e.x = 540;
  e.y = 960;
  engine.input().Push(e);
  engine.Frame(0.016f);
  EXPECT_EQ(piece->got, (std::vector<std::string>{"down", "drag"}));
}

}  // namespace

// The end of each frame places the focus anew whenever the shown stops are other
// ones: the stops that come with a new component, a copy, a move into the canvas
// or a dialog that traps the focus all count, though no stop is shown or hidden.
TEST_F(EngineTest, TheFocusFollowsTheStopsThatTheScenesMakeUpBrings) {
  Object *canvas = nullptr, *later = nullptr, *outside = nullptr, *dialog = nullptr;
  const Object* tmpl = nullptr;
  auto control = [](Scene& s, const std::string& name, Object* parent, float x) {
    Object* o = s.Create(name, parent);
    o->SetLocalPosition({x, 1500, 0});
    o->AddComponent<eng::Button>();
    return o;
  };
  Begin([&](Scene& s) {
    canvas = s.Create("Canvas");
    canvas->AddComponent<eng::Canvas>();
    control(s, "Left", canvas, 100)->AddComponent<eng::FocusStop>();
    control(s, "Right", canvas, 900)->AddComponent<eng::FocusStop>();
    later = control(s, "Later", canvas, 500);
    outside = control(s, "Outside", nullptr, 700);
    // Marked as first but outside the canvas, so it must not win the focus until a later step
    // moves it in. The first frame therefore settles on Left.
    outside->AddComponent<eng::FocusStop>()->first = true;
    Object* t = s.CreateTemplate("Copy");
    t->AddComponent<eng::Button>();
    t->AddComponent<eng::FocusStop>()->first = true;
    tmpl = t;
    dialog = s.Create("Dialog", canvas);
    dialog->AddComponent<eng::FocusTrap>();
    dialog->SetActive(false);
    control(s, "Ok", dialog, 500)->AddComponent<eng::FocusStop>();
  });
  Scene& s = engine.scene();
  struct Step {
    const char* change;
    std::function<void()> make;
    const char* focused;
  };
  // The steps run in order on one scene, and each starts from what the earlier ones left behind,
  // so they cannot be reordered or run alone.
  const Step steps[] = {
      {"the first frame", [] {}, "Left"},
      {"a stop taken by the key", [&] { engine.FocusOn("Right"); }, "Right"},
      {"a stop added to a shown control",
       [&] { later->AddComponent<eng::FocusStop>()->first = true; }, "Later"},
      {"a stop moved into the canvas",
       [&] {
         // Later gives up its mark in the same step, so that Outside is the only stop marked first
         // once it is in the canvas.
         later->GetComponent<eng::FocusStop>()->first = false;
         outside->SetParent(canvas);
       },
       "Outside"},
      {"a stop copied into the canvas",
       [&] {
         s.Instantiate(*tmpl, canvas)->SetLocalPosition({300, 1500, 0});
       },
       "Copy(Clone)"},
      {"a trap shown", [&] { dialog->SetActive(true); }, "Ok"},
  };
  for (const Step& step : steps) {
    step.make();
    engine.Frame(0.016f);
    // Ends the test on a missing focus, because the next line reads the name through this pointer.
    ASSERT_NE(engine.focused(), nullptr) << step.change;
    EXPECT_EQ(engine.focused()->Name(), step.focused) << step.change;
  }
}
