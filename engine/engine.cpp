/*
 * Drives one game: settles its services, builds and starts its scene, then advances it frame by
 * frame. Frame handles the queued input before the scene's starts, updates, routines and fixed
 * steps, so they see its effects in the same frame, and afterwards sweeps the scene and commits
 * the store. A pointer press goes to a canvas control, or to a world object where no control lies;
 * key presses are gathered and run once the queue is empty. Begin and Frame make their engine the
 * thread's current one, through which the static facades work.
 */
#include "engine/engine.h"

#include <cmath>
#include <ctime>

#include "engine/button.h"
#include "engine/camera.h"
#include "engine/keys.h"
#include "engine/light_look.h"
#include "engine/sdk/null_sdks.h"

namespace eng {
namespace {

// Per thread, so that engines on different threads each run their own game.
thread_local Engine* gCurrent = nullptr;

// The fallback when no audio backend is given, so that audio() always has an object to return.
class SilentAudio : public AudioBackend {
 public:
  void Play(const AudioClip&, float) override {}
};

// A given service stays the caller's to free and must outlive its use here; a fallback belongs to
// `own`, and so to the engine.
template <typename T, typename Fallback>
T* OrOwn(T* given, std::unique_ptr<T>& own) {
  if (given) return given;
  own = std::make_unique<Fallback>();
  return own.get();
}

bool IsControlShown(const Object& o) {
  return !o.Destroyed() && o.ActiveInHierarchy();
}

// The canvas controls under `o`, shown or not, in drawing order (later ones lie
// on top).
void CollectControls(Object& o, std::vector<Object*>& out) {
  // A parent goes in before its children, so the backward search in ControlAt meets a child before
  // the control around it.
  if (o.GetComponent<Button>()) out.push_back(&o);
  for (int i = 0; i < o.ChildCount(); ++i) CollectControls(*o.Child(i), out);
}

// Whether `o` and all its ancestors are shown: not destroyed and active.
bool ShownUp(const Object& o) {
  for (const Object* p = &o; p; p = p->Parent())
    if (p->Destroyed() || !p->ActiveSelf()) return false;
  return true;
}

// Calls `hook` on every component of `o` that takes pointer handlers.
void TellPointerHandlers(Object& o, void (PointerHandler::*hook)()) {
  // Goes by index and reads the size on each pass, so no iterator is held across a hook that may
  // change the components.
  for (size_t i = 0; i < o.Components().size(); ++i)
    if (auto* h = o.Components()[i]->AsPointerHandler()) (h->*hook)();
}

}  // namespace

Engine::Engine(int screenWidth, int screenHeight, PlatformKind platform, Services services)
    : screenWidth_(screenWidth),
      screenHeight_(screenHeight),
      platform_(platform),
      services_(std::move(services)) {
  // Reads services_, not the parameter, which has already been moved from. The recorder's Listen
  // below needs ads_ settled first.
  store_ = OrOwn<KeyValueStore, MemoryStore>(services_.store, ownStore_);
  audio_ = OrOwn<AudioBackend, SilentAudio>(services_.audio, ownAudio_);
  ads_ = OrOwn<sdk::Ads, sdk::NullAds>(services_.ads, ownAds_);
  push_ = OrOwn<sdk::Push, sdk::NullPush>(services_.push, ownPush_);
  social_ = OrOwn<sdk::Social, sdk::NullSocial>(services_.social, ownSocial_);
  gameServices_ =
      OrOwn<sdk::GameServices, sdk::NullGameServices>(services_.gameServices, ownGameServices_);
  scoreServer_ =
      OrOwn<sdk::ScoreServer, sdk::NullScoreServer>(services_.scoreServer, ownScoreServer_);
  texts_ = OrOwn<TextStore, MemoryTextStore>(services_.texts, ownTexts_);
  // Reports the generator's draws to the recorder. Capturing `this` holds because an Engine cannot
  // be copied or moved.
  random_.onDraw = [this](int value) { recorder_.Draw(value); };
  recorder_.Listen(*ads_);
  scene_.SetEngine(this);
  gCurrent = this;
}

Engine::~Engine() {
  // Clears the pointer only if it is still this engine's, so that another current engine stays
  // current. The members, the scene among them, are destroyed after this body, when there may be
  // no current engine.
  if (gCurrent == this) gCurrent = nullptr;
}

// Needs a current engine on this thread; where there may be none, ask HasCurrent first.
Engine& Engine::Current() {
  return *gCurrent;
}
bool Engine::HasCurrent() {
  return gCurrent != nullptr;
}
void Engine::MakeCurrent() {
  gCurrent = this;
}

int Engine::today() const {
  if (services_.today) return services_.today();
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  // tm_year counts from 1900 and tm_mon from 0. The factors leave two digits each for month and
  // day, so a later date is a larger number.
  return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

long long Engine::clock() const {
  if (services_.clock) return services_.clock();
  return static_cast<long long>(std::time(nullptr));
}

void Engine::Begin(const Function<void(Scene&)>& build) {
  gCurrent = this;
  // The recorder gets the store's contents before `build` and the start hooks have a chance to
  // change them.
  recorder_.Launch(screenWidth_, screenHeight_, platform_, store_->All());
  build(scene_);
  scene_.Begin();
  recorder_.Launched();
}

void Engine::Frame(float dt) {
  gCurrent = this;
  // A NaN, infinite or negative step counts as 0, so time never runs backwards and the fixed-step
  // loop below always ends.
  if (!std::isfinite(dt) || dt < 0) dt = 0;
  now_ += dt;
  delta_ = dt;
  ++frames_;
  // Wake requests last one frame; whoever still needs one asks again during this frame.
  wakeBy_ = std::numeric_limits<double>::infinity();

  if (services_.deliverSdkEvents) services_.deliverSdkEvents();
  scoreServer_->Deliver();
  HandleInput();
  scene_.RunStarts();
  scene_.RunUpdates();
  scene_.RunRoutines(now());

  fixedAccumulator_ += dt;
  // Runs as many whole fixed steps as the elapsed time holds: a dt of 0.05 from an empty
  // accumulator gives two, and about 0.01 is carried over. The small tolerance counts a step that
  // rounding left a hair short.
  while (fixedAccumulator_ + 1e-7 >= kFixedStep) {
    fixedAccumulator_ -= kFixedStep;
    // While this is set, delta() returns kFixedStep instead of the frame's dt.
    inFixedStep_ = true;
    scene_.RunStarts();
    scene_.RunFixedUpdates();
    inFixedStep_ = false;
  }
  // The tolerance can leave a tiny negative remainder.
  if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;

  scene_.Sweep();
  // After the sweep, so the focus is settled on what is left of the scene.
  focus_.Keep(scene_, screenWidth_, screenHeight_);
  if (!commitsHeld_) store_->Commit();
  // Asks for another frame even if the game is otherwise idle, so that the commit is tried again.
  if (store_->unsaved()) WakeBy(now_ + kSaveRetry);
  recorder_.EndFrame(dt, *store_);
}

// A tapped key counts as held for the frame its tap arrives in; HandleInput clears the taps at the
// next one.
bool Engine::keyHeld(int key) const {
  for (int k : keysHeld_)
    if (k == key) return true;
  for (int k : keysTapped_)
    if (k == key) return true;
  return false;
}

void Engine::HandleInput() {
  keysTapped_.clear();
  std::vector<int> pressed;
  while (!input_.Empty()) {
    InputEvent e = input_.Pop();
    // Recorded before it is handled, with held_ as it stood before this event.
    recorder_.Event(e, held_);
    switch (e.kind) {
      case InputEvent::Kind::PointerDown:
        // Only pointer 0 plays; the events of other fingers are recorded and then ignored.
        if (e.pointerId != 0) break;
        pointer_ = {e.x, e.y};
        // A second down without an up between them moves the pointer but starts no new press.
        if (!held_) PointerDown(e);
        held_ = true;
        pressFrame_ = frames_;
        break;
      case InputEvent::Kind::PointerMove:
        if (e.pointerId != 0) break;
        pointer_ = {e.x, e.y};
        // Sliding off the control lifts its pressed look, and sliding back restores it; the press
        // itself lasts until the pointer goes up.
        if (Object* control = pressedControl_.get())
          if (auto* b = control->GetComponent<Button>())
            b->pressed = ControlAt(e.x, e.y) == control;
        break;
      case InputEvent::Kind::PointerUp:
        if (e.pointerId != 0) break;
        pointer_ = {e.x, e.y};
        if (held_) PointerUp(e);
        held_ = false;
        break;
      case InputEvent::Kind::Click:
        pressFrame_ = frames_;
        ClickControl(e.control);
        break;
      case InputEvent::Kind::KeyDown:
        // A repeated KeyDown without a KeyUp adds no further press.
        if (!keyHeld(e.key)) {
          keysHeld_.push_back(e.key);
          pressed.push_back(e.key);
        }
        break;
      case InputEvent::Kind::KeyUp:
        std::erase(keysHeld_, e.key);
        break;
      case InputEvent::Kind::KeyTap:
        keysTapped_.push_back(e.key);
        pressed.push_back(e.key);
        break;
      case InputEvent::Kind::Focus:
        if (focus_.Set(FocusStops(), e.control)) ringShown_ = true;
        break;
    }
  }
  // Told once a frame while held, however many moves arrived, even none.
  if (held_)
    if (Object* o = pressedHandler_.get()) TellPointerHandlers(*o, &PointerHandler::OnPointerDrag);
  if (!pressed.empty()) pressFrame_ = frames_;
  // Works from the gathered list, so a key that went down and up within one frame still has its
  // press run.
  for (int key : pressed) PressKey(key);
}

// Tab and Shift+Tab move the focus; a bound key runs its action or clicks its control; Enter and
// Space click the focused control; any other key goes to the key handlers, the
// focused stop's first, and the stop that uses it takes the focus.
void Engine::PressKey(int key) {
  ringShown_ = true;
  // Taken afresh for each key, since the action of the key before may have changed the scene.
  std::vector<Focus::Stop> stops = focus_.ShownStops(scene_, screenWidth_, screenHeight_);
  focus_.Refresh(stops);
  if (key == kKeyTab || key == kKeyBackTab) {
    focus_.Step(stops, key == kKeyTab ? 1 : -1);
    return;
  }
  // On a phone the back key leaves the game, and nothing else.
  bool backKey = key == kBackKey && platform_ == PlatformKind::Android;
  for (int i = 0; i < scene_.RootCount() && !backKey; ++i) {
    auto* keys = scene_.Root(i)->GetComponent<KeyBindings>();
    // A refusal ends the key here: later roots, the focused control and the key handlers do not
    // get it. Tab was dealt with above and is not subject to it.
    if (keys && keys->allows && !keys->allows(key)) return;
    if (const Function<void()>* act = keys ? keys->ActionFor(key) : nullptr) {
      (*act)();
      return;
    }
    if (const std::string* control = keys ? keys->ControlFor(key) : nullptr) {
      ClickControl(*control);
      return;
    }
  }
  Object* focused = focus_.focused();
  // A focused stop without a Button falls through, so its key handlers can use Enter and Space.
  if (focused && (key == kKeyEnter || key == kKeySpace))
    if (auto* b = focused->GetComponent<Button>()) {
      b->Click();
      return;
    }
  // Brings the focused stop to the front and keeps the reading order of the rest.
  std::stable_partition(stops.begin(), stops.end(),
                        [focused](const Focus::Stop& s) { return s.object == focused; });
  for (const Focus::Stop& s : stops) {
    if (!IsControlShown(*s.object)) continue;  // a key before it may have hidden it
    for (size_t i = 0; i < s.object->Components().size(); ++i) {
      auto* h = s.object->Components()[i]->AsKeyHandler();
      if (h && h->OnKey(key)) {
        focus_.Set(s.object);
        return;
      }
    }
  }
}

void Engine::FocusOn(const std::string& path) {
  std::vector<Focus::Stop> stops = FocusStops();
  focus_.Refresh(stops);
  focus_.Set(stops, path);
}

std::vector<Focus::Stop> Engine::FocusStops() const {
  return Focus::Stops(scene_, screenWidth_, screenHeight_);
}

DrawList Engine::BuildDrawList() const {
  DrawList list = eng::BuildDrawList(scene_, screenWidth_, screenHeight_);
  // The order matters: the game's marks pass through the light look with everything else, while
  // the ring comes last and lies on top.
  if (restyle_) restyle_(list);
  if (light()) Lighten(list);
  if (!ringShown_) return list;
  std::vector<Focus::Stop> stops = FocusStops();
  if (const Focus::Stop* s = Focus::Find(stops, focus_.focused())) Focus::AppendRing(list, *s);
  return list;
}

// Leaves at most one of pressedControl_ and pressedHandler_ set, so a control shields the world
// objects behind it.
void Engine::PointerDown(const InputEvent& e) {
  ringShown_ = false;
  pressedControl_ = ObjectRef();
  pressedHandler_ = ObjectRef();
  if (Object* control = ControlAt(e.x, e.y)) {
    pressedControl_ = control;
    if (auto* b = control->GetComponent<Button>()) b->pressed = true;
    return;
  }
  if (Object* o = HitObjectAt(e.x, e.y)) {
    pressedHandler_ = o;
    TellPointerHandlers(*o, &PointerHandler::OnPointerDown);
  }
}

void Engine::PointerUp(const InputEvent& e) {
  if (Object* control = pressedControl_.get()) {
    // Forgotten before Click runs, so the game's code finds no press still pending.
    pressedControl_ = ObjectRef();
    auto* b = control->GetComponent<Button>();
    if (b) b->pressed = false;
    // A click needs the release over the control that was pressed, with nothing on top of it
    // there.
    if (b && ControlAt(e.x, e.y) == control) b->Click();
  }
  if (Object* o = pressedHandler_.get()) {
    pressedHandler_ = ObjectRef();
    TellPointerHandlers(*o, &PointerHandler::OnPointerUp);
  }
}

// `path` starts below the object named "Canvas". A missing or hidden control is passed over, and
// the pointer's state is untouched.
void Engine::ClickControl(const std::string& path) {
  Object* canvas = scene_.FindByName("Canvas");
  Object* control = canvas ? canvas->Find(path) : nullptr;
  if (!control || !IsControlShown(*control)) return;
  if (auto* b = control->GetComponent<Button>()) b->Click();
}

Object* Engine::ControlAt(float x, float y) const {
  // Controls come and go, move and change places only with a change of the scene's
  // make-up, which also comes before any of them is freed.
  if (!controlsKnown_ || controlsStructure_ != scene_.Structure()) {
    controls_.clear();
    for (int i = 0; i < scene_.RootCount(); ++i)
      if (scene_.Root(i)->GetComponent<Canvas>()) CollectControls(*scene_.Root(i), controls_);
    controlsStructure_ = scene_.Structure();
    controlsKnown_ = true;
  }
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    Object* o = *it;
    // The cached list holds hidden controls too, so showing or hiding one takes effect without
    // rebuilding it.
    if (!ShownUp(*o)) continue;
    auto* b = o->GetComponent<Button>();
    Vec3 p = o->Position();
    Vec3 s = o->LossyScale();
    // Half sizes around the centre, edges included: a width of 100 at scale 1.2 centred on 200
    // reaches from 140 to 260.
    float hw = std::fabs(b->width * s.x) * 0.5f, hh = std::fabs(b->height * s.y) * 0.5f;
    if (x >= p.x - hw && x <= p.x + hw && y >= p.y - hh && y <= p.y + hh) return o;
  }
  return nullptr;
}

Vec2 Engine::ScreenToWorld(float x, float y) const {
  Camera* cam = Camera::Main();
  if (!cam || screenHeight_ <= 0) return {x, y};
  // World units per pixel, the inverse of ScreenView's scale: size 10 on 800 pixels gives 0.025,
  // so 40 pixels right of the middle is 1 unit right of the camera.
  float r = cam->orthographicSize * 2.0f / static_cast<float>(screenHeight_);
  Vec3 c = cam->object().Position();
  return {(x - screenWidth_ * 0.5f) * r + c.x, (y - screenHeight_ * 0.5f) * r + c.y};
}

// The first match in the scene's listed order wins; depth is not compared.
Object* Engine::HitObjectAt(float x, float y) const {
  Vec2 w = ScreenToWorld(x, y);
  for (Component* c : scene_.Listed()) {
    auto* hit = As<HitArea>(c);
    if (!hit || hit->object().Destroyed() || !hit->object().ActiveInHierarchy()) continue;
    if (hit->Contains(w.x, w.y)) return &hit->object();
  }
  return nullptr;
}

}  // namespace eng
