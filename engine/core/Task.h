#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Component;
class TaskScheduler;
struct TaskState;

// A multi-frame task: a coroutine run on a component. Write it as a method returning
// engine::Task that co_awaits NextFrame, WaitForSeconds, WaitForSecondsRealtime, WaitUntil,
// a TaskHandle or another Task; start it with Component::StartTask, which runs the first step
// at once, inside the call.
class Task {
 public:
  struct promise_type {
    TaskState* state = nullptr;

    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  explicit Task(Handle handle) : handle_(handle) {}
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Reset(); }

  // Hands the coroutine to the scheduler, which owns it from then on.
  Handle Release() { return std::exchange(handle_, nullptr); }

  // Awaiting a task that has not been started starts it on the awaiting task's component
  // and waits until it ends.
  struct Awaiter;
  Awaiter operator co_await() &&;

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = nullptr;
  }
  Handle handle_;
};

// What a task is waiting for between two steps.
enum class TaskWait { None, Frame, SceneTime, RealTime, Condition, SubTask };

struct TaskState {
  Task::Handle coroutine;
  Component* owner = nullptr;
  TaskScheduler* scheduler = nullptr;
  TaskWait wait = TaskWait::None;
  int suspendedFrame = 0;
  double until = 0.0;
  std::function<bool()> condition;
  std::shared_ptr<TaskState> subTask;
  TaskState* waiter = nullptr;
  bool running = false;
  bool cancelled = false;
  bool done = false;
};

// A started task as its starter sees it; co_await it to wait until it ends.
class TaskHandle {
 public:
  TaskHandle() = default;
  explicit TaskHandle(std::shared_ptr<TaskState> state) : state_(std::move(state)) {}

  bool IsDone() const { return !state_ || state_->done; }
  bool IsValid() const { return state_ != nullptr; }
  const std::shared_ptr<TaskState>& state() const { return state_; }

  bool await_ready() const noexcept { return IsDone(); }
  void await_suspend(Task::Handle awaiting) const noexcept;
  void await_resume() const noexcept {}

 private:
  std::shared_ptr<TaskState> state_;
};

struct Task::Awaiter {
  Task task;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Task::Handle awaiting);
  void await_resume() const noexcept {}
};

inline Task::Awaiter Task::operator co_await() && { return Awaiter{std::move(*this)}; }

// Resume on the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle awaiting) const noexcept;
  void await_resume() const noexcept {}
};

// Resume once the given scene-time seconds have passed (scaled time; stands still at
// time scale 0).
struct WaitForSeconds {
  explicit WaitForSeconds(float secondsToWait) : seconds(secondsToWait) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle awaiting) const noexcept;
  void await_resume() const noexcept {}
};

// Resume once the given real seconds have passed, whatever the time scale.
struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(float secondsToWait) : seconds(secondsToWait) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle awaiting) const noexcept;
  void await_resume() const noexcept {}
};

// Resume on the first frame on which the condition holds (checked once per frame).
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> predicate) : condition(std::move(predicate)) {}
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Task::Handle awaiting) noexcept;
  void await_resume() const noexcept {}
};

}  // namespace engine
