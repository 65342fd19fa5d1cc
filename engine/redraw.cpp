/*
 * Compares draw lists by hash to tell whether the screen must be drawn again, and derives from the
 * last change how long to sleep. Changed notes when the list last differed and whether anything
 * spins, IdleWait turns that into a wait kept in planned_, and Step reads planned_ to bound the
 * next time step, so each relies on the call before it.
 */
#include "engine/redraw.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/engine.h"

namespace eng {
namespace {

// FNV-1a over the bytes of each value; floats by their bits, so that any
// change of position, size, angle or colour counts.
struct Hasher {
  uint64_t h = 14695981039346656037ull;
  void Bytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  template <typename T>
  void Add(const T& v) {
    // Takes the raw bytes, so a type with padding could hash differently for equal values.
    Bytes(&v, sizeof v);
  }
  void Add(const std::string& s) {
    // The length goes in first, so that a text's end cannot be confused with the field after it.
    Add(s.size());
    Bytes(s.data(), s.size());
  }
  void Add(const Color& c) {
    float f[] = {c.r, c.g, c.b, c.a};
    Bytes(f, sizeof f);
  }
};

}  // namespace

uint64_t HashDrawList(const DrawList& list) {
  Hasher h;
  h.Add(list.background);
  h.Add(list.light);
  h.Add(list.screenWidth);
  h.Add(list.screenHeight);
  h.Add(list.items.size());
  for (const DrawItem& d : list.items) {
    h.Add(static_cast<int>(d.kind));
    if (d.kind == DrawItem::Kind::Sprite) {
      h.Add(d.image.set);
      h.Add(d.image.index);
    } else if (d.kind == DrawItem::Kind::Gradient) {
      h.Add(d.bottom);
    } else {
      h.Add(d.text);
      h.Add(static_cast<int>(d.align));
      h.Add(d.bold);
    }
    // A spinning item's angle is the front end's to keep up.
    float f[] = {d.x, d.y, d.width, d.height, d.line, d.spin != 0 ? 0 : d.rotation, d.spin};
    h.Bytes(f, sizeof f);
    h.Add(d.color);
  }
  return h.h;
}

// An equal list leaves changedAt_ alone, so the kAwake period runs from the last real change.
bool Redraw::Changed(const DrawList& list, double now) {
  spins_ = std::any_of(list.items.begin(), list.items.end(),
                       [](const DrawItem& d) { return d.spin != 0; });
  uint64_t hash = HashDrawList(list);
  if (known_ && hash == hash_) return false;
  hash_ = hash;
  known_ = true;
  changedAt_ = now;
  return true;
}

double Redraw::IdleWait(Engine& engine, double spinPeriod) {
  double now = engine.preciseNow();
  if (!known_ || now - changedAt_ < kAwake) return planned_ = 0;
  // Changed at 10 and asked at 11 with a routine due at 12.5, the wait is 1.5; an overdue one
  // gives a negative wait, raised to 0 below.
  double wait = std::min(engine.scene().NextRoutineAt(), engine.wakeBy()) - now;
  if (spinPeriod > 0 && spins_) wait = std::min(wait, spinPeriod);
  return planned_ = std::max(wait, 0.0);
}

float Redraw::Step(double elapsed, double cap) const {
  // An endless plan must not lift the cap: with a cap of 0.1, a sleep of 20 seconds steps 0.1, but
  // after a planned 1.5 it steps 1.5.
  double most = std::isfinite(planned_) ? std::max(cap, planned_) : cap;
  return static_cast<float>(std::clamp(elapsed, 0.0, most));
}

}  // namespace eng
