// Frame tasks: C++20 coroutines that wait for the next frame, the end of the frame, a number of
// seconds of app time, or a condition. The rules:
// - A task starts at once: StartTask runs it up to its first wait inside the call.
// - co_await NextFrame{} resumes after the next frame's every-frame pass (Update).
// - co_await WaitForSeconds{s} resumes in the first frame whose app time is at least s seconds
//   after the wait began, after that frame's every-frame pass.
// - co_await EndOfFrame{} resumes after rendering of the current frame.
// - co_await WaitUntil{pred} checks pred after each every-frame pass, starting the next frame.
// - Tasks stop by handle, by name (every task started under that name), and when their
//   component's node is deactivated or destroyed. Disabling the component alone does not stop
//   them. A stopped task is destroyed at once unless it is running, then when it next waits.
// This is not a general coroutine library: there is no return value and no nesting of tasks.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, Until };

struct NextFrame {};
struct EndOfFrame {};
struct WaitForSeconds {
  float seconds = 0.0f;
};
struct WaitUntil {
  std::function<bool()> condition;
};

class Task {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    float seconds = 0.0f;
    std::function<bool()> condition;

    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    std::suspend_always await_transform(NextFrame) { wait = WaitKind::NextFrame; return {}; }
    std::suspend_always await_transform(EndOfFrame) { wait = WaitKind::EndOfFrame; return {}; }
    std::suspend_always await_transform(WaitForSeconds w) {
      wait = WaitKind::Seconds;
      seconds = w.seconds;
      return {};
    }
    std::suspend_always await_transform(WaitUntil w) {
      wait = WaitKind::Until;
      condition = std::move(w.condition);
      return {};
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  ~Task() {
    if (handle_) handle_.destroy();
  }
  // Hands the coroutine to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Task(Handle h) : handle_(h) {}
  Handle handle_;
};

// Names one started task; stays valid (and harmless) after the task ends.
struct TaskHandle {
  uint64_t id = 0;
  bool IsValid() const { return id != 0; }
  bool operator==(const TaskHandle&) const = default;
};

}  // namespace engine
