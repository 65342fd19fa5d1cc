// The worker threads that play submitted games again, with a bounded queue: a
// job that does not fit is refused at once (the server answers 503), so that a
// burst of games neither grows the memory without end nor makes answers late.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace quintet::server {

class VerifyPool {
 public:
  VerifyPool(int workers, size_t capacity);
  ~VerifyPool();
  // Runs `job` on a worker; false, and nothing run, when the queue is full.
  bool Post(std::function<void()> job);
  // Jobs waiting for a worker.
  size_t Queued();
  int workers() const { return static_cast<int>(threads_.size()); }

 private:
  void Work();
  size_t capacity_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace quintet::server
