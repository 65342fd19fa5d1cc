// The server's counters, in Prometheus' text format at GET /metrics.
#pragma once

#include <array>
#include <atomic>
#include <map>
#include <mutex>
#include <string>

namespace quintet::server {

class Metrics {
 public:
  void Accepted() { ++accepted_; }
  // A game refused, by the short name of its reason ("draws", "ticket" ...).
  void Refused(const std::string& reason);
  // A request answered, with its status.
  void Answered(int status);
  // The seconds that one game's verification took, and one game's whole answer.
  void Verified(double seconds) { verify_.Add(seconds); }
  void Submitted(double seconds) { submit_.Add(seconds); }
  std::string Text(size_t queued, int workers);

 private:
  struct Histogram {
    static constexpr std::array<double, 12> kBounds = {0.005, 0.01, 0.025, 0.05, 0.1, 0.25,
                                                       0.5,   1,    2.5,   5,    10,  30};
    std::array<std::atomic<long>, 13> counts{};
    std::atomic<long> total{0};
    std::atomic<long long> microseconds{0};
    void Add(double seconds);
    void Write(std::string* out, const char* name, const char* help) const;
  };
  std::atomic<long> accepted_{0};
  std::mutex mutex_;
  std::map<std::string, long> refused_;
  std::map<int, long> statuses_;
  Histogram verify_, submit_;
};

}  // namespace quintet::server
