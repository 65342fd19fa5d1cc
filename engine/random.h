// Random numbers: uniform integers in [min, max), seedable, with a queue of
// scripted values for tests.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>

namespace eng {

class Rng {
 public:
  explicit Rng(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  // The next draw in [min, max); a scripted value comes first when one is queued.
  int Range(int min, int max);
  void Queue(int value) { queued_.push_back(value); }
  void ClearQueue() { queued_.clear(); }
  // Told about each queued value that was skipped because it was out of range.
  std::function<void(int value, int min, int max)> onSkipped;

 private:
  uint64_t Next();
  uint64_t state_ = 0;
  std::deque<int> queued_;
};

class Random {
 public:
  static int Range(int min, int max);
};

}  // namespace eng
