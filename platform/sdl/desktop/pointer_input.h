// Turns SDL's mouse and keyboard events into the engine's input events: one
// pointer (touch 0) in logical pixels with the origin bottom-left, and the keys of
// the key map, the back key (Escape, or a phone's back button) as eng::kBackKey.
//
// Touches arrive as the mouse events SDL makes from them (which ==
// SDL_TOUCH_MOUSEID), so each press is seen once, on one path. A press still held
// when the window loses focus is released where the pointer was last seen.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/input.h"

namespace quintet::desktop {

class PointerInput {
 public:
  PointerInput(int logicalWidth, int logicalHeight) : w_(logicalWidth), h_(logicalHeight) {}

  // Takes one SDL event; returns false when the event is not input.
  bool Take(const SDL_Event& e);
  // The events of this frame, in order; a back key pressed and released within
  // the frame becomes one tap so that the frame still sees it held.
  std::vector<eng::InputEvent> Flush();

 private:
  eng::InputEvent Pointer(eng::InputEvent::Kind kind, int x, int y, bool touch) const;

  int w_, h_;
  bool held_ = false;
  int lastX_ = 0, lastY_ = 0;  // where the pointer was last seen, window logical pixels
  std::vector<eng::InputEvent> events_;
};

}  // namespace quintet::desktop
