#include "platform/sdl/desktop/pointer_input.h"

#include <algorithm>

#include "engine/keys.h"
#include "platform/sdl/desktop/key_codes.h"

namespace quintet::desktop {

eng::InputEvent PointerInput::Pointer(eng::InputEvent::Kind kind, int x, int y, bool touch) const {
  eng::InputEvent e;
  e.kind = kind;
  e.pointerId = 0;
  e.source = touch ? eng::PointerSource::Touch : eng::PointerSource::Mouse;
  // A press in a letterbox bar lands on the nearest edge of the screen.
  e.x = static_cast<float>(std::clamp(x, 0, w_ - 1));
  e.y = static_cast<float>(h_ - std::clamp(y, 0, h_ - 1));
  return e;
}

bool PointerInput::Take(const SDL_Event& e) {
  using Kind = eng::InputEvent::Kind;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      lastX_ = e.button.x;
      lastY_ = e.button.y;
      if (e.button.button != SDL_BUTTON_LEFT || held_) return true;
      held_ = true;
      events_.push_back(
          Pointer(Kind::PointerDown, e.button.x, e.button.y, e.button.which == SDL_TOUCH_MOUSEID));
      return true;
    case SDL_MOUSEBUTTONUP:
      lastX_ = e.button.x;
      lastY_ = e.button.y;
      if (e.button.button != SDL_BUTTON_LEFT || !held_) return true;
      held_ = false;
      events_.push_back(
          Pointer(Kind::PointerUp, e.button.x, e.button.y, e.button.which == SDL_TOUCH_MOUSEID));
      return true;
    case SDL_MOUSEMOTION: {
      lastX_ = e.motion.x;
      lastY_ = e.motion.y;
      eng::InputEvent m =
          Pointer(Kind::PointerMove, e.motion.x, e.motion.y, e.motion.which == SDL_TOUCH_MOUSEID);
      // Only the latest of a run of moves matters.
      if (!events_.empty() && events_.back().kind == Kind::PointerMove)
        events_.back() = m;
      else
        events_.push_back(m);
      return true;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event != SDL_WINDOWEVENT_FOCUS_LOST || !held_) return true;
      held_ = false;
      events_.push_back(Pointer(Kind::PointerUp, lastX_, lastY_, false));
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      eng::InputEvent key;
      key.key = EngineKey(e.key.keysym);
      if (key.key < 0 || (e.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) return true;
      bool down = e.type == SDL_KEYDOWN;
      if (key.key == eng::kBackKey) {
        // The back key is held for as long as it is down.
        if (e.key.repeat) return true;
        key.kind = down ? Kind::KeyDown : Kind::KeyUp;
      } else {
        // Every other key acts when it goes down, the arrows again as they repeat;
        // Shift may be let go before Tab, so no release is matched.
        bool arrow = key.key >= eng::kKeyLeft && key.key <= eng::kKeyDown;
        if (!down || (e.key.repeat && !arrow)) return true;
        key.kind = Kind::KeyTap;
      }
      events_.push_back(key);
      return true;
    }
    default:
      return false;
  }
}

std::vector<eng::InputEvent> PointerInput::Flush() {
  using Kind = eng::InputEvent::Kind;
  std::vector<eng::InputEvent> out;
  std::vector<bool> spent(events_.size(), false);
  for (size_t i = 0; i < events_.size(); ++i) {
    if (spent[i]) continue;
    eng::InputEvent e = events_[i];
    if (e.kind == Kind::KeyDown) {
      for (size_t j = i + 1; j < events_.size(); ++j) {
        if (events_[j].kind == Kind::KeyUp && events_[j].key == e.key) {
          e.kind = Kind::KeyTap;
          spent[j] = true;
          break;
        }
      }
    }
    out.push_back(e);
  }
  events_.clear();
  return out;
}

}  // namespace quintet::desktop
