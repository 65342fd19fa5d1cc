// Whether a frame needs drawing, and how long a front end may sleep when nothing
// on the screen moves. The front ends run a frame for every wake (timers,
// routines and the store live in the frames), skip the drawing of a list equal
// to the one on the screen, and once the screen has been still for a while sleep
// until a routine or a timer of the game is due, or input comes.
//
// An item that spins by itself (DrawItem::spin) counts as still whatever its
// angle: the front end turns it on its own, at a low rate or in the compositor.
#pragma once

#include <cstdint>
#include <limits>

#include "draw_list.h"

namespace eng {

class Engine;

// A hash of everything a renderer reads from the list, but the angle of spinning items.
uint64_t HashDrawList(const DrawList& list);

class Redraw {
 public:
  // Frames keep the display's rate this long after the screen last changed:
  // effects pause between their steps, and a pause must not make them stutter.
  static constexpr double kAwake = 0.5;
  // Nothing is due: sleep until input comes.
  static constexpr double kForever = std::numeric_limits<double>::infinity();

  // Whether `list` differs from the last list that counted as drawn; a list
  // that differs counts as drawn from now on. `now` is the engine's time.
  bool Changed(const DrawList& list, double now);
  // The screen lost what was drawn (a resize, an exposed window, a page shown
  // again): the next list counts as changed.
  void Invalidate() { known_ = false; }
  // Whether the last list holds an item that spins.
  bool spins() const { return spins_; }
  // Seconds the front end may sleep before the next frame: none while the screen
  // changes and for kAwake after, then until the next routine's wake or the next
  // timer of the game (kForever when none is due); with `spinPeriod` above 0,
  // no longer than that while something spins.
  double IdleWait(Engine& engine, double spinPeriod = 0);
  // The time step of the frame after a sleep of `elapsed` seconds: as slept, up
  // to the longer of `cap` and the sleep that was planned, so that a timer the
  // front end slept for falls due on time.
  float Step(double elapsed, double cap) const;

 private:
  uint64_t hash_ = 0;
  bool known_ = false;
  bool spins_ = false;
  double changedAt_ = 0;
  double planned_ = 0;
};

}  // namespace eng
