/*
 * Fills in the TaskState of a coroutine as it suspends: each await_suspend records the kind of
 * wait and its data, which TaskScheduler::IsReady reads on later passes. Awaiting a task also
 * links the two states, so the end of the child can resume its waiter directly.
 */
#include "engine/core/Task.h"

#include <exception>
#include <string>

#include "engine/core/Console.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// The frame stamp holds the task back until a later frame: one suspended in frame 5 passes IsReady
// in frame 6 at the earliest, even after a wait of zero seconds.
TaskState& Suspending(Task::Handle awaiting, TaskWait wait) {
  TaskState& state = *awaiting.promise().state;
  state.wait = wait;
  state.suspendedFrame = state.scheduler->time().frameCount();
  return state;
}

}  // namespace

void Task::promise_type::unhandled_exception() noexcept {
  try {
    // Rethrows the exception in flight to sort it by type. Nothing escapes to the scheduler; the
    // coroutine then reaches its final suspend and is finished like one that returned.
    throw;
  } catch (const std::exception& error) {
    Console::Report(LogLevel::Error, std::string("Task ended by an exception: ") + error.what());
  } catch (...) {
    Console::Report(LogLevel::Error, "Task ended by an unknown exception.");
  }
}

void TaskHandle::await_suspend(Task::Handle awaiting) const noexcept {
  TaskState& state = Suspending(awaiting, TaskWait::SubTask);
  state.subTask = state_;
  // Holds one waiter. If a second task awaits the same handle it takes this place, and the first
  // goes on through IsReady, which sees subTask->done.
  state_->waiter = &state;
}

bool Task::Awaiter::await_suspend(Task::Handle awaiting) {
  TaskState& parent = *awaiting.promise().state;
  TaskHandle child = parent.scheduler->Start(*parent.owner, std::move(task));
  // Start has already run the child's first step. A child that ended there, or could not start,
  // leaves nothing to wait for, so false lets the parent continue without suspending.
  if (child.IsDone()) return false;
  child.await_suspend(awaiting);
  return true;
}

void NextFrame::await_suspend(Task::Handle awaiting) const noexcept { Suspending(awaiting, TaskWait::Frame); }

void WaitForSeconds::await_suspend(Task::Handle awaiting) const noexcept {
  TaskState& state = Suspending(awaiting, TaskWait::SceneTime);
  // An absolute time: at scene time 2.0, a wait of 0.5 seconds ends at 2.5.
  state.until = state.scheduler->time().timeAsDouble() + seconds;
}

void WaitForSecondsRealtime::await_suspend(Task::Handle awaiting) const noexcept {
  TaskState& state = Suspending(awaiting, TaskWait::RealTime);
  state.until = static_cast<double>(state.scheduler->time().realTimeSinceStart()) + seconds;
}

void WaitUntil::await_suspend(Task::Handle awaiting) noexcept {
  TaskState& state = Suspending(awaiting, TaskWait::Condition);
  // The scheduler calls the predicate from the state, and Resume clears it there.
  state.condition = std::move(condition);
}

}  // namespace engine
