/*
 * Runs posted jobs on a fixed set of threads that share one mutex-guarded queue, taken from the
 * front. Destruction refuses new posts, lets the workers drain what is queued, then joins them.
 */
#include "server/verify_pool.h"

namespace quintet::server {

VerifyPool::VerifyPool(int workers, size_t capacity) : capacity_(capacity) {
  for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { Work(); });
}

VerifyPool::~VerifyPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  ready_.notify_all();
  for (std::thread& t : threads_) t.join();
}

bool VerifyPool::Post(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    if (jobs_.size() >= capacity_ || stopping_) return false;
    jobs_.push_back(std::move(job));
  }
  ready_.notify_one();
  return true;
}

size_t VerifyPool::Queued() {
  std::lock_guard lock(mutex_);
  return jobs_.size();
}

void VerifyPool::Work() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      ready_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) return;  // stopping, with every job posted done
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // The lock is released by now, so other workers and Post go on while this job runs.
    job();
  }
}

}  // namespace quintet::server
