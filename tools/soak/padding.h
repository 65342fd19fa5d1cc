// Keys that the reliability tools write beside the game's, all with one value, so
// that a save file spans several pages and a commit writes more than one.
#pragma once

#include <cstdio>
#include <string>

#include "engine/store.h"

namespace quintet::soak {

constexpr int kPadKeys = 400;
constexpr const char* kPadPrefix = "pad-";

inline std::string PadKey(int i) {
  char name[16];
  std::snprintf(name, sizeof name, "pad-%03d", i);
  return name;
}

inline bool IsPadKey(const std::string& key) {
  return key.rfind(kPadPrefix, 0) == 0;
}

// Gives every pad key the next value, and returns it.
inline int Pad(eng::KeyValueStore& store) {
  const int value = store.Get(PadKey(0), 0) + 1;
  for (int i = 0; i < kPadKeys; ++i) store.Set(PadKey(i), value);
  return value;
}

}  // namespace quintet::soak
