#pragma once

#include <memory>
#include <vector>

#include "engine/core/Task.h"

namespace engine {

class Time;

// Runs the scene's tasks: one resume pass per frame, after the per-frame updates.
class TaskScheduler {
 public:
  explicit TaskScheduler(const Time& time) : time_(time) {}
  ~TaskScheduler();
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;

  // Runs the task's first step now; the task then belongs to owner.
  TaskHandle Start(Component& owner, Task task);
  void Stop(const TaskHandle& handle);
  void StopAll(const Component& owner);
  void StopEverything();
  void ResumeReady();

  std::size_t activeCount() const;
  const Time& time() const { return time_; }

 private:
  void Resume(TaskState& state);
  void Cancel(TaskState& state);
  void Finish(TaskState& state);
  void DetachFromSubTask(TaskState& state);
  bool IsReady(const TaskState& state) const;
  void Compact();

  const Time& time_;
  std::vector<std::shared_ptr<TaskState>> tasks_;
  bool compactPending_ = false;
};

}  // namespace engine
