// The player's hands: the pointer, clicks on canvas controls and the keys.
#include "engine/button.h"
#include "engine/keys.h"
#include "platform/headless/scene_lookup.h"
#include "platform/headless/session.h"

namespace quintet::sim {
namespace {

constexpr double kFarthest = 1e6;  // pixels from the origin a pointer may be put at

}  // namespace

eng::InputEvent Session::Pointer(eng::InputEvent::Kind kind, const Words& a) const {
  eng::InputEvent e;
  e.kind = kind;
  e.pointerId = 0;
  e.source = eng::PointerSource::Touch;
  e.x = static_cast<float>(NumberIn(a[0], -kFarthest, kFarthest, true, "the pointer's x"));
  e.y = static_cast<float>(NumberIn(a[1], -kFarthest, kFarthest, true, "the pointer's y"));
  return e;
}

Json Session::Down(const Words& a) {
  eng::InputEvent e = Pointer(eng::InputEvent::Kind::PointerDown, a);
  if (pointerHeld_) throw Failure("the pointer is already down; release it with up first");
  engine_->input().Push(e);
  pointerHeld_ = true;
  return Ok();
}

Json Session::Move(const Words& a) {
  eng::InputEvent e = Pointer(eng::InputEvent::Kind::PointerMove, a);
  if (!pointerHeld_) throw Failure("the pointer is not down; press it with down first");
  engine_->input().Push(e);
  return Ok();
}

Json Session::Up(const Words& a) {
  eng::InputEvent e = Pointer(eng::InputEvent::Kind::PointerUp, a);
  if (!pointerHeld_) throw Failure("the pointer is not down; press it with down first");
  engine_->input().Push(e);
  pointerHeld_ = false;
  return Ok();
}

Json Session::Click(const Words& a) {
  std::string path = a[0];
  eng::Object* canvas = engine_->scene().FindByName("Canvas");
  if (!canvas) throw Failure("the scene has no shown \"Canvas\" to click on");
  eng::Object* control = canvas->Find(path);
  if (!control && path.find('/') == std::string::npos) {
    if (std::string deeper = PathOfControlNamed(engine_->scene(), path); !deeper.empty()) {
      path = deeper;
      control = canvas->Find(path);
    }
  }
  if (!control || control->Destroyed())
    throw Failure("there is no control " + Quote(path) + " below \"Canvas\"");
  if (!control->GetComponent<eng::Button>())
    throw Failure(Quote(path) + " below \"Canvas\" is not a button");
  if (!control->ActiveSelf()) throw Failure("the control " + Quote(path) + " is hidden");
  for (eng::Object* o = control->Parent(); o; o = o->Parent())
    if (!o->ActiveSelf())
      throw Failure("the control " + Quote(path) + " is not shown: " + Quote(o->Name()) +
                    " above it is hidden");
  eng::InputEvent e;
  e.kind = eng::InputEvent::Kind::Click;
  e.control = path;
  engine_->input().Push(e);
  return Ok();
}

Json Session::Key(const Words& a) {
  int code = a[0] == "back" ? eng::kBackKey : eng::KeyCode(a[0]);
  if (code < 0)
    throw Failure("unknown key " + Quote(a[0]) + "; the keys are back, " + eng::KeyNames());
  eng::InputEvent e;
  e.kind = eng::InputEvent::Kind::KeyTap;
  e.key = code;
  engine_->input().Push(e);
  return Ok();
}

}  // namespace quintet::sim
