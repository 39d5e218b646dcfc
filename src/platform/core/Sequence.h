// Multi-step timed behaviours (countdown, blink, typewriter) written as C++20
// coroutines: a member function returning Sequence that co_awaits waits.
//
//   Sequence Blink() {
//     for (;;) { label.SetActive(false); co_await WaitForSeconds{0.3f};
//                label.SetActive(true);  co_await WaitForSeconds{0.3f}; }
//   }
//   StartSequence(Blink());
//
// The runtime resumes sequences once per frame, after Update.
#pragma once

#include <cstdint>
#include <exception>
#include <utility>

#include "platform/core/Coroutine.h"

using SequenceId = std::uint64_t;

/// What a suspended sequence waits for.
struct SequenceWait {
  enum class Kind { NextFrame, GameTime, RealTime };
  Kind kind = Kind::NextFrame;
  double until = 0.0;  // seconds on the clock of `kind`
  int frame = 0;       // the frame in which the wait began
};

class Sequence {
 public:
  struct promise_type {
    SequenceWait wait;
    Sequence get_return_object() { return Sequence{coro::coroutine_handle<promise_type>::from_promise(*this)}; }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };

  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  ~Sequence() {
    if (handle_) handle_.destroy();
  }

  /// Hands the coroutine over to the runtime, which destroys it when done.
  coro::coroutine_handle<promise_type> release() { return std::exchange(handle_, {}); }

 private:
  explicit Sequence(coro::coroutine_handle<promise_type> h) : handle_(h) {}
  coro::coroutine_handle<promise_type> handle_;
};

namespace sequence_detail {
double GameClock();
double RealClock();
int FrameClock();

template <SequenceWait::Kind K>
struct Wait {
  double seconds = 0.0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(coro::coroutine_handle<Sequence::promise_type> h) const noexcept {
    double now = K == SequenceWait::Kind::RealTime ? RealClock() : GameClock();
    h.promise().wait = {K, now + seconds, FrameClock()};
  }
  void await_resume() const noexcept {}
};
}  // namespace sequence_detail

/// Waits this many seconds of scaled game time.
struct WaitForSeconds : sequence_detail::Wait<SequenceWait::Kind::GameTime> {
  explicit WaitForSeconds(double s) { seconds = s; }
};
/// Waits this many seconds of real time, whatever the time scale (real time
/// while the game is held does not count).
struct WaitForSecondsRealtime : sequence_detail::Wait<SequenceWait::Kind::RealTime> {
  explicit WaitForSecondsRealtime(double s) { seconds = s; }
};
/// Waits until the next frame's sequence pass.
struct NextFrame : sequence_detail::Wait<SequenceWait::Kind::NextFrame> {};
