// Random numbers: uniform integers in [min, max), seedable, with a queue of
// scripted values for tests.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "engine/function.h"

namespace eng {

// Seeds fit a signed 64-bit integer, so that the driver's `random seed N` takes
// every seed a front end may choose.
inline constexpr uint64_t kMaxSeed = INT64_MAX;
// A seed made of two 32-bit words of the system's entropy.
inline uint64_t SeedFromWords(uint32_t high, uint32_t low) {
  return ((static_cast<uint64_t>(high) << 32) | low) & kMaxSeed;
}
// A seed written as decimal digits, 0 to kMaxSeed; false for anything else.
bool ParseSeed(const std::string& text, uint64_t* seed);

class Rng {
 public:
  explicit Rng(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  // The next draw in [min, max); a scripted value comes first when one is queued.
  int Range(int min, int max);
  void Queue(int value) { queued_.push_back(value); }
  void ClearQueue() { queued_.clear(); }
  // Told about each queued value that was skipped because it was out of range.
  Function<void(int value, int min, int max)> onSkipped;
  // Told about every value a draw returns (for the replays).
  Function<void(int value)> onDraw;

 private:
  uint64_t Next();
  int Drawn(int value);
  uint64_t state_ = 0;
  std::deque<int> queued_;
};

class Random {
 public:
  static int Range(int min, int max);
};

}  // namespace eng
