// An event that calls its handlers in the order they subscribed.
#pragma once

#include <mutex>
#include <vector>

#include "engine/function.h"

namespace eng {

// Keeps handlers under a mutex and calls them with the lock released.
template <typename... Args>
class Event {
 public:
  using Handler = Function<void(Args...)>;

  void Subscribe(Handler h) {
    std::lock_guard<std::mutex> lock(mutex_);
    handlers_.push_back(std::move(h));
  }
  void Raise(Args... args) const {
    std::vector<Handler> copy;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Calling from a copy lets a handler subscribe without deadlock; the newcomer is first
      // called by the next Raise().
      copy = handlers_;
    }
    for (auto& h : copy) h(args...);
  }
  size_t Count() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return handlers_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Handler> handlers_;
};

}  // namespace eng
