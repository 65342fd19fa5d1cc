// Sequenced routines: coroutines that wait for a time and are run by the engine.
//
//   Routine Blink() { Show(); co_await WaitSeconds{0.5f}; Hide(); }
//   StartRoutine("Blink", Blink());
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace eng {

class Routine {
 public:
  struct promise_type {
    float wait = 0;  // seconds to wait before the next resume
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };

  Routine() = default;
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Done() const { return !handle_ || handle_.done(); }
  // Runs the routine up to its next wait; returns the seconds it asked to wait.
  float Resume() {
    handle_.promise().wait = 0;
    handle_.resume();
    return handle_.promise().wait;
  }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  std::coroutine_handle<promise_type> handle_;
};

struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    h.promise().wait = seconds;
  }
  void await_resume() const noexcept {}
};

}  // namespace eng
