#include "engine/core/TaskScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

TaskScheduler::~TaskScheduler() { StopEverything(); }

TaskHandle TaskScheduler::Start(Component& owner, Task task) {
  Task::Handle coroutine = task.Release();
  if (!coroutine) return {};
  if (!owner.gameObject().activeInHierarchy()) {
    coroutine.destroy();
    Console::Report(LogLevel::Error,
                    "Task could not be started because the object '" + owner.gameObject().name + "' is inactive.");
    return {};
  }
  auto state = std::make_shared<TaskState>();
  state->coroutine = coroutine;
  state->owner = &owner;
  state->scheduler = this;
  coroutine.promise().state = state.get();
  tasks_.push_back(state);
  Resume(*state);
  return TaskHandle(state);
}

void TaskScheduler::Resume(TaskState& state) {
  DetachFromSubTask(state);
  state.wait = TaskWait::None;
  state.condition = nullptr;
  state.running = true;
  state.coroutine.resume();
  state.running = false;
  if (state.cancelled || state.coroutine.done()) Finish(state);
}

// Ends a task: frees its coroutine and lets a task that waits for it go on at once.
void TaskScheduler::Finish(TaskState& state) {
  if (state.done) return;
  state.done = true;
  state.coroutine.destroy();
  state.coroutine = nullptr;
  compactPending_ = true;
  TaskState* waiter = std::exchange(state.waiter, nullptr);
  if (waiter && !waiter->done && !waiter->cancelled && !waiter->running && waiter->wait == TaskWait::SubTask) {
    Resume(*waiter);
  }
}

// A task stopped while it runs ends when it next suspends (its resume call finishes it).
void TaskScheduler::Cancel(TaskState& state) {
  if (state.done) return;
  state.cancelled = true;
  // A waiting task notices the end of this one on its next readiness check.
  state.waiter = nullptr;
  DetachFromSubTask(state);
  if (!state.running) {
    state.done = true;
    state.coroutine.destroy();
    state.coroutine = nullptr;
    compactPending_ = true;
  }
}

void TaskScheduler::DetachFromSubTask(TaskState& state) {
  if (state.subTask && state.subTask->waiter == &state) state.subTask->waiter = nullptr;
  state.subTask.reset();
}

void TaskScheduler::Stop(const TaskHandle& handle) {
  if (handle.state()) Cancel(*handle.state());
}

void TaskScheduler::StopAll(const Component& owner) {
  for (std::size_t i = 0; i < tasks_.size(); ++i) {
    if (tasks_[i]->owner == &owner) Cancel(*tasks_[i]);
  }
}

void TaskScheduler::StopEverything() {
  for (std::size_t i = 0; i < tasks_.size(); ++i) Cancel(*tasks_[i]);
}

// Waits end within a microsecond of their time, so that frame deltas given as floats
// (0.1 three times) reach a wait of the same float length (0.3).
constexpr double kTimeTolerance = 1e-6;

bool TaskScheduler::IsReady(const TaskState& state) const {
  if (state.suspendedFrame >= time_.frameCount()) return false;
  switch (state.wait) {
    case TaskWait::Frame: return true;
    case TaskWait::SceneTime: return time_.timeAsDouble() >= state.until - kTimeTolerance;
    case TaskWait::RealTime: return time_.realTimeSinceStart() >= state.until - kTimeTolerance;
    case TaskWait::Condition: return state.condition();
    case TaskWait::SubTask: return !state.subTask || state.subTask->done;
    case TaskWait::None: return false;
  }
  return false;
}

void TaskScheduler::ResumeReady() {
  // Tasks started during this pass run their first step inline and wait for a later frame.
  std::size_t count = tasks_.size();
  for (std::size_t i = 0; i < count; ++i) {
    TaskState& state = *tasks_[i];
    if (!state.done && !state.running && IsReady(state)) Resume(state);
  }
  if (compactPending_) Compact();
}

void TaskScheduler::Compact() {
  std::erase_if(tasks_, [](const std::shared_ptr<TaskState>& state) { return state->done; });
  compactPending_ = false;
}

std::size_t TaskScheduler::activeCount() const {
  return static_cast<std::size_t>(
      std::count_if(tasks_.begin(), tasks_.end(), [](const std::shared_ptr<TaskState>& state) { return !state->done; }));
}

}  // namespace engine
