// A callable of a given signature, as std::function but lighter: copies share the
// one callable they were made from (the engine's callables keep no state of their
// own that a call changes), so each kind of callable adds only its call and its
// destruction to the program, where std::function adds nine functions.
#pragma once

#include <atomic>
#include <cstddef>
#include <type_traits>
#include <utility>

namespace eng {

template <typename Signature>
class Function;

template <typename R, typename... Args>
class Function<R(Args...)> {
 public:
  Function() = default;
  Function(std::nullptr_t) {}
  template <typename F, typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Function> &&
                                                    std::is_invocable_r_v<R, const F&, Args...>>>
  Function(F f) : held_(new Held<std::decay_t<F>>(std::move(f))) {}
  Function(const Function& other) : held_(other.held_) {
    if (held_) ++held_->refs;
  }
  Function(Function&& other) noexcept : held_(std::exchange(other.held_, nullptr)) {}
  Function& operator=(Function other) noexcept {
    std::swap(held_, other.held_);
    return *this;
  }
  ~Function() {
    if (held_ && --held_->refs == 0) delete held_;
  }

  R operator()(Args... args) const { return held_->Call(std::forward<Args>(args)...); }
  explicit operator bool() const { return held_ != nullptr; }

 private:
  struct Base {
    std::atomic<int> refs{1};
    virtual ~Base() = default;
    virtual R Call(Args... args) const = 0;
  };
  template <typename F>
  struct Held final : Base {
    explicit Held(F f) : f(std::move(f)) {}
    R Call(Args... args) const override {
      if constexpr (std::is_void_v<R>)
        f(std::forward<Args>(args)...);
      else
        return f(std::forward<Args>(args)...);
    }
    F f;
  };
  Base* held_ = nullptr;
};

}  // namespace eng
