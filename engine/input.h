// Input: one queue of normalised events that the front end fills, and the state
// the game reads during a frame.
#pragma once

#include <deque>
#include <string>

#include "math.h"

namespace eng {

// The key code of a phone's back button, which desktops send for Escape.
inline constexpr int kBackKey = 27;

enum class PointerSource { Mouse, Touch, Pen };

struct InputEvent {
  // Focus: give the keyboard focus to the stop at `control` (see focus.h).
  enum class Kind { PointerDown, PointerMove, PointerUp, Click, KeyDown, KeyUp, KeyTap, Focus };
  Kind kind = Kind::PointerMove;
  int pointerId = 0;
  PointerSource source = PointerSource::Touch;
  float x = 0, y = 0;   // logical screen pixels, origin bottom-left, y up
  std::string control;  // Click: the control's path below "Canvas"; Focus: the stop's path
  int key = 0;          // Key*: the key code (keys.h; kBackKey for back / escape)
};

class InputQueue {
 public:
  void Push(InputEvent e) { events_.push_back(std::move(e)); }
  bool Empty() const { return events_.empty(); }
  InputEvent Pop() {
    InputEvent e = std::move(events_.front());
    events_.pop_front();
    return e;
  }
  void Clear() { events_.clear(); }

 private:
  std::deque<InputEvent> events_;
};

// What the game may ask about the pointer and keys (reads during a frame).
class Input {
 public:
  // The mouse's last position in screen pixels.
  static Vec2 MousePosition();
  // The position of touch `index`; the mouse drives touch 0 as well.
  static Vec2 TouchPosition(int index);
  static int TouchCount();
  // Whether the key is held during this frame.
  static bool KeyHeld(int key);
};

}  // namespace eng
