// The set-up commands made before start, and the random commands.
#include <climits>

#include "platform/headless/session.h"

namespace quintet::sim {

Json Session::Screen(Args a) {
  // With both sizes held to 1 through 16384, the casts to int below cannot lose anything.
  constexpr long long kLargest = 16384;
  Read<long long> width = IntegerIn(a[0], 1, kLargest, "the screen width in pixels");
  if (!width) return Fail(std::move(width.error));
  screenWidth_ = static_cast<int>(*width);
  Read<long long> height = IntegerIn(a[1], 1, kLargest, "the screen height in pixels");
  if (!height) return Fail(std::move(height.error));
  screenHeight_ = static_cast<int>(*height);
  return Ok();
}

Json Session::Platform(Args a) {
  // The parser writes platform_ itself through the pointer, and its false result becomes the error
  // that lists the accepted words.
  if (!eng::ParsePlatformKind(a[0], &platform_))
    return Fail("unknown platform " + Quote(a[0]) +
                "; it is one of android, desktop, web, editor-windows, editor-mac");
  return Ok();
}

Json Session::StoreSet(Args a) {
  // The range is exactly that of int, so 2147483648 is refused here, before the store is touched,
  // instead of wrapping in the cast.
  Read<long long> value = IntegerIn(a[1], INT_MIN, INT_MAX, "the stored value");
  if (!value) return Fail(std::move(value.error));
  store_->Set(a[0], static_cast<int>(*value));
  store_->Commit();
  return Ok();
}

Json Session::StoreClear(Args) {
  store_->Clear();
  store_->Commit();
  return Ok();
}

Json Session::RandomSeed(Args a) {
  // The lower bound of 0 keeps the cast to unsigned from turning a negative seed into a huge one.
  Read<long long> seed = IntegerIn(a[0], 0, LLONG_MAX, "the random seed");
  if (!seed) return Fail(std::move(seed.error));
  // A running engine is reseeded on the spot; before there is one, the seed is kept in seed_.
  if (engine_) {
    engine_->random().Seed(static_cast<uint64_t>(*seed));
  } else {
    seed_ = static_cast<uint64_t>(*seed);
  }
  return Ok();
}

Json Session::RandomQueue(Args a) {
  // Every value is read before any is queued, so that a bad one queues none.
  for (const std::string& w : a) {
    Read<long long> value = IntegerIn(w, INT_MIN, INT_MAX, "a queued random value");
    if (!value) return Fail(std::move(value.error));
  }
  for (const std::string& w : a) {
    // This second reading cannot come back empty, because the loop above has already accepted the
    // same words.
    int v = static_cast<int>(*ReadInteger(w));
    if (engine_) {
      engine_->random().Queue(v);
    } else {
      queued_.push_back(v);
    }
  }
  return Ok();
}

}  // namespace quintet::sim
