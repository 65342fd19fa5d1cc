/*
 * Turns decimal text into a seed and draws repeatable integers from it, taking queued values
 * before generated ones and reporting drawn values through onDraw.
 */
#include "engine/random.h"

namespace eng {

bool ParseSeed(const std::string& text, uint64_t* seed) {
  // Nineteen nines still fit in uint64_t, so the sum cannot wrap before the limit is checked.
  if (text.empty() || text.size() > 19) return false;
  uint64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<uint64_t>(c - '0');
  }
  if (v > kMaxSeed) return false;
  *seed = v;
  return true;
}

void Rng::Seed(uint64_t seed) {
  state_ = seed;
}

uint64_t Rng::Next() {
  // splitmix64: small, fast and the same on every platform.
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int Rng::Drawn(int value) {
  if (onDraw) onDraw(value);
  return value;
}

int Rng::Range(int min, int max) {
  // An empty range leaves the queue and the state untouched and reports no draw.
  if (max <= min) return min;
  while (!queued_.empty()) {
    int v = queued_.front();
    queued_.pop_front();
    if (v >= min && v < max) return Drawn(v);
    if (onSkipped) onSkipped(v, min, max);
  }
  // Subtracted in 64 bits, since max - min can overflow int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return Drawn(static_cast<int>(min + static_cast<int64_t>(Next() % span)));
}

}  // namespace eng
