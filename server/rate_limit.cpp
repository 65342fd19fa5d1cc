/*
 * Lets requests through by key, refilling a key's bucket from the time passed when that key asks
 * again, so no timer runs.
 */
#include "server/rate_limit.h"

#include <algorithm>
#include <cmath>

namespace quintet::server {

int RateLimit::Take(const std::string& key, double now) {
  if (perSecond_ <= 0) return 0;  // no limit
  std::lock_guard lock(mutex_);
  if (buckets_.size() > 100'000) {
    // The buckets that have refilled hold nothing worth keeping.
    std::erase_if(buckets_, [&](const auto& b) {
      return b.second.tokens + (now - b.second.at) * perSecond_ >= burst_;
    });
  }
  auto [it, made] = buckets_.try_emplace(key, Bucket{burst_, now});
  Bucket& b = it->second;
  // A clock that was set back adds nothing, rather than taking tokens away.
  b.tokens = std::min(burst_, b.tokens + std::max(0.0, now - b.at) * perSecond_);
  b.at = now;
  if (b.tokens >= 1) {
    b.tokens -= 1;
    return 0;
  }
  // At 0.1 tokens a second with 0.5 left, (1 - 0.5) / 0.1 gives 5 seconds.
  return std::max(1, static_cast<int>(std::ceil((1 - b.tokens) / perSecond_)));
}

}  // namespace quintet::server
