// Whether a frame needs drawing, and how long a front end may wait for input
// when nothing on the screen moves. The front ends still run a frame for every
// wake (timers, routines and the store live in the frames); they only skip the
// drawing of a list equal to the one on the screen, and stop spinning once the
// screen has been still for a while.
#pragma once

#include <cstdint>

#include "draw_list.h"

namespace eng {

class Engine;

// A hash of everything a renderer reads from the list.
uint64_t HashDrawList(const DrawList& list);

class Redraw {
 public:
  // Frames keep the display's rate this long after the screen last changed:
  // effects pause between their steps, and a pause must not make them stutter.
  static constexpr double kAwake = 0.5;
  // The longest wait for input while idle. Timers the game counts in its ticks
  // are seen at most this late; it is no longer than the frame time the front
  // ends clamp to, so game time keeps up with the clock.
  static constexpr double kMaxWait = 0.1;

  // Whether `list` differs from the last list that counted as drawn; a list
  // that differs counts as drawn from now on. `now` is the engine's time.
  bool Changed(const DrawList& list, double now);
  // The next list counts as changed: the screen lost what was drawn (a resize,
  // an exposed window, a page shown again).
  void Invalidate() { known_ = false; }
  // Seconds the front end may wait for input before the next frame: none while
  // the screen changes and for kAwake after, then up to kMaxWait, never past
  // the next routine's wake.
  double IdleWait(Engine& engine) const;

 private:
  uint64_t hash_ = 0;
  bool known_ = false;
  double changedAt_ = 0;
};

}  // namespace eng
