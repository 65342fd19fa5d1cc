// The player's hands: the pointer, clicks on canvas controls and the keys.
#include "engine/button.h"
#include "engine/keys.h"
#include "platform/headless/scene_lookup.h"
#include "platform/headless/session.h"

namespace quintet::sim {
namespace {

constexpr double kFarthest = 1e6;  // pixels from the origin a pointer may be put at

}  // namespace

// Builds the event for Down, Move and Up without queueing it, so a bad coordinate leaves the input
// untouched. x is checked before y and the first error is returned: "down 2000000 5" fails on x.
Read<eng::InputEvent> Session::Pointer(eng::InputEvent::Kind kind, Args a) const {
  Read<eng::InputEvent> e;
  e.value.kind = kind;
  e.value.pointerId = 0;
  e.value.source = eng::PointerSource::Touch;
  Read<double> x = NumberIn(a[0], -kFarthest, kFarthest, true, "the pointer's x");
  if (!x) return {{}, std::move(x.error)};
  Read<double> y = NumberIn(a[1], -kFarthest, kFarthest, true, "the pointer's y");
  if (!y) return {{}, std::move(y.error)};
  e.value.x = static_cast<float>(*x);
  e.value.y = static_cast<float>(*y);
  return e;
}

// The script has one pointer, and pointerHeld_ pairs its events: Down sets the flag, Move needs it
// set and Up clears it. A refused command changes neither the flag nor the input queue.
Json Session::Down(Args a) {
  Read<eng::InputEvent> e = Pointer(eng::InputEvent::Kind::PointerDown, a);
  if (!e) return Fail(std::move(e.error));
  if (pointerHeld_) return Fail("the pointer is already down; release it with up first");
  engine_->input().Push(*e);
  pointerHeld_ = true;
  return Ok();
}

Json Session::Move(Args a) {
  Read<eng::InputEvent> e = Pointer(eng::InputEvent::Kind::PointerMove, a);
  if (!e) return Fail(std::move(e.error));
  if (!pointerHeld_) return Fail("the pointer is not down; press it with down first");
  engine_->input().Push(*e);
  return Ok();
}

Json Session::Up(Args a) {
  Read<eng::InputEvent> e = Pointer(eng::InputEvent::Kind::PointerUp, a);
  if (!e) return Fail(std::move(e.error));
  if (!pointerHeld_) return Fail("the pointer is not down; press it with down first");
  engine_->input().Push(*e);
  pointerHeld_ = false;
  return Ok();
}

// Queues a click on a control named by its path, once the control is known to exist, to be a
// button and to be visible. Each failed check has its own message, so a script can tell a wrong
// name from a hidden button.
Json Session::Click(Args a) {
  std::string path = a[0];
  eng::Object* canvas = engine_->scene().FindByName("Canvas");
  if (!canvas) return Fail("the scene has no shown \"Canvas\" to click on");
  eng::Object* control = canvas->Find(path);
  // A bare name that does not resolve as a path is searched for deeper, so "ResumeButton" may
  // become "Dialog/ResumeButton". The longer path then goes into the event and the messages. A
  // name with a slash is taken as written.
  if (!control && path.find('/') == std::string::npos) {
    if (std::string deeper = PathOfControlNamed(engine_->scene(), path); !deeper.empty()) {
      path = deeper;
      control = canvas->Find(path);
    }
  }
  if (!control || control->Destroyed())
    return Fail("there is no control " + Quote(path) + " below \"Canvas\"");
  if (!control->GetComponent<eng::Button>())
    return Fail(Quote(path) + " below \"Canvas\" is not a button");
  if (!control->ActiveSelf()) return Fail("the control " + Quote(path) + " is hidden");
  // A control's own switch can be on while a parent hides it, so each ancestor is checked too. The
  // message names the nearest hidden one.
  for (eng::Object* o = control->Parent(); o; o = o->Parent())
    if (!o->ActiveSelf())
      return Fail("the control " + Quote(path) + " is not shown: " + Quote(o->Name()) +
                  " above it is hidden");
  eng::InputEvent e;
  e.kind = eng::InputEvent::Kind::Click;
  e.control = path;
  engine_->input().Push(e);
  return Ok();
}

Json Session::Key(Args a) {
  // "back" has its own constant and is tested before the named keys. A negative code means that
  // the name is unknown.
  int code = a[0] == "back" ? eng::kBackKey : eng::KeyCode(a[0]);
  if (code < 0)
    return Fail("unknown key " + Quote(a[0]) + "; the keys are back, " + eng::KeyNames());
  eng::InputEvent e;
  e.kind = eng::InputEvent::Kind::KeyTap;
  e.key = code;
  engine_->input().Push(e);
  return Ok();
}

}  // namespace quintet::sim
