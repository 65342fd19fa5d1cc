// Rate limits by key (a player's id, an address): a bucket of `burst` requests
// that refills at `perMinute`. A request that finds the bucket empty is told how
// many seconds to wait.
#pragma once

#include <mutex>
#include <string>
#include <unordered_map>

namespace quintet::server {

class RateLimit {
 public:
  RateLimit(double perMinute, double burst) : perSecond_(perMinute / 60), burst_(burst) {}
  // 0 when the request may go on, else the whole seconds to wait. `now` in seconds.
  int Take(const std::string& key, double now);

 private:
  struct Bucket {
    double tokens;
    double at;
  };
  double perSecond_, burst_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace quintet::server
