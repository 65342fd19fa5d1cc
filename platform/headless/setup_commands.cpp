// The set-up commands made before start, and the random commands.
#include <climits>

#include "platform/headless/session.h"

namespace quintet::sim {

Json Session::Screen(const Words& a) {
  constexpr long long kLargest = 16384;
  screenWidth_ = static_cast<int>(IntegerIn(a[0], 1, kLargest, "the screen width in pixels"));
  screenHeight_ = static_cast<int>(IntegerIn(a[1], 1, kLargest, "the screen height in pixels"));
  return Ok();
}

Json Session::Platform(const Words& a) {
  if (!eng::ParsePlatformKind(a[0], &platform_))
    throw Failure("unknown platform " + Quote(a[0]) +
                  "; it is one of android, desktop, web, editor-windows, editor-mac");
  return Ok();
}

Json Session::StoreSet(const Words& a) {
  int value = static_cast<int>(IntegerIn(a[1], INT_MIN, INT_MAX, "the stored value"));
  store_->Set(a[0], value);
  store_->Commit();
  return Ok();
}

Json Session::StoreClear(const Words&) {
  store_->Clear();
  store_->Commit();
  return Ok();
}

Json Session::RandomSeed(const Words& a) {
  auto seed = static_cast<uint64_t>(IntegerIn(a[0], 0, LLONG_MAX, "the random seed"));
  if (engine_) {
    engine_->random().Seed(seed);
  } else {
    seed_ = seed;
  }
  return Ok();
}

Json Session::RandomQueue(const Words& a) {
  std::vector<int> values;
  for (const std::string& w : a)
    values.push_back(static_cast<int>(IntegerIn(w, INT_MIN, INT_MAX, "a queued random value")));
  for (int v : values) {
    if (engine_) {
      engine_->random().Queue(v);
    } else {
      queued_.push_back(v);
    }
  }
  return Ok();
}

}  // namespace quintet::sim
