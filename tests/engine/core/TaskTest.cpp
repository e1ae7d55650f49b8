/*
 * Checks the coroutine tasks that a component starts and the scene then drives. Worker's
 * coroutines append to steps around each wait, so the list shows in which frame each part ran.
 * StartTask runs a task up to its first wait, and later parts run inside Frame, which advances the
 * scene by 0.1 s unless told otherwise.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/host/FrameLoop.h"

namespace {

using engine::Component;
using engine::FrameLoop;
using engine::GameObject;
using engine::Scene;
using engine::Task;

class Worker : public Component {
 public:
  std::vector<std::string> steps;

  // Calling this only makes a Task; the body runs once it is started or awaited. With frames = 2
  // it needs the start and two more frames: step0, step1, end.
  Task CoCount(int frames) {
    for (int i = 0; i < frames; ++i) {
      steps.push_back("step" + std::to_string(i));
      co_await engine::NextFrame();
    }
    steps.push_back("end");
  }

  Task CoStopEverything() {
    steps.push_back("before stop");
    // The coroutine is still executing here, so it carries on to its next co_await and is not
    // resumed from there.
    StopAllTasks();
    steps.push_back("after stop, same step");
    co_await engine::NextFrame();
    steps.push_back("never");
  }

  Task CoWaitScene(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    steps.push_back("scene");
  }

  Task CoWaitReal(float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    steps.push_back("real");
  }

  Task CoParent() {
    steps.push_back("parent start");
    // A handle from StartTask and a bare Task, as below, can both be awaited; either way the
    // parent stays suspended until the child has ended.
    co_await StartTask(CoCount(2));
    steps.push_back("parent after child");
    co_await CoCount(1);
    steps.push_back("parent end");
  }

  Task CoUntil(const bool& flag) {
    // Both the parameter and the capture are references, so the caller's flag has to outlive the
    // task.
    co_await engine::WaitUntil([&flag] { return flag; });
    steps.push_back("condition");
  }
};

class TaskTest : public ::testing::Test {
 protected:
  void Frame(float delta = 0.1f) { FrameLoop::Step(scene, delta); }
  Scene scene;
  // Initialised from scene, so it must stay declared after it.
  Worker& worker = *scene.CreateGameObject("w").AddComponent<Worker>();
};

TEST_F(TaskTest, FirstStepRunsInsideStartTask) {
  auto handle = worker.StartTask(worker.CoCount(2));
  EXPECT_EQ(worker.steps, (std::vector<std::string>{"step0"}));
  Frame();
  EXPECT_EQ(worker.steps, (std::vector<std::string>{"step0", "step1"}));
  EXPECT_FALSE(handle.IsDone());
  Frame();
  EXPECT_EQ(worker.steps.back(), "end");
  EXPECT_TRUE(handle.IsDone());
}

TEST_F(TaskTest, StopAllTasksFromInsideEndsTheRunningTaskAtItsNextWait) {
  worker.StartTask(worker.CoCount(5));
  auto self = worker.StartTask(worker.CoStopEverything());
  // The task counts as done as soon as StartTask returns, because it stopped itself during its
  // first step.
  EXPECT_TRUE(self.IsDone());
  Frame();
  Frame();
  EXPECT_EQ(worker.steps, (std::vector<std::string>{"step0", "before stop", "after stop, same step"}));
  EXPECT_EQ(scene.tasks().activeCount(), 0u);
}

TEST_F(TaskTest, SceneTimeWaitsStandStillAtTimeScaleZeroWhileRealTimeWaitsGoOn) {
  scene.time().SetTimeScale(0.0f);
  worker.StartTask(worker.CoWaitScene(0.25f));
  worker.StartTask(worker.CoWaitReal(0.25f));
  // Three frames pass 0.3 s of real time, beyond the 0.25 s wait, while scene time stands at zero.
  // The scene wait then needs its own three frames at scale 1.
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(worker.steps, (std::vector<std::string>{"real"}));
  scene.time().SetTimeScale(1.0f);
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(worker.steps, (std::vector<std::string>{"real", "scene"}));
}

TEST_F(TaskTest, SceneWaitEndsOnTheFirstFrameAtOrPastItsTime) {
  worker.StartTask(worker.CoWaitScene(0.3f));
  Frame();
  Frame();
  EXPECT_TRUE(worker.steps.empty());
  // The third frame brings the time to 0.3 s, exactly the wait's length, so reaching the time is
  // enough.
  Frame();
  EXPECT_EQ(worker.steps, (std::vector<std::string>{"scene"}));
}

TEST_F(TaskTest, ParentWaitsForSubTasksAndGoesOnWhenTheyEnd) {
  worker.StartTask(worker.CoParent());
  EXPECT_EQ(worker.steps, (std::vector<std::string>{"parent start", "step0"}));
  Frame();
  Frame();
  // Frame 1 adds step1. Frame 2 ends the child, resumes the parent and runs the second child's
  // first step, all in the same frame.
  EXPECT_EQ(worker.steps, (std::vector<std::string>{"parent start", "step0", "step1", "end", "parent after child",
                                                    "step0"}));
  Frame();
  EXPECT_EQ(worker.steps.back(), "parent end");
}

TEST_F(TaskTest, WaitUntilChecksOncePerFrame) {
  bool flag = false;
  worker.StartTask(worker.CoUntil(flag));
  Frame();
  EXPECT_TRUE(worker.steps.empty());
  flag = true;
  Frame();
  EXPECT_EQ(worker.steps, (std::vector<std::string>{"condition"}));
}

TEST_F(TaskTest, DeactivatingTheObjectOrDestroyingTheComponentStopsItsTasks) {
  worker.StartTask(worker.CoCount(10));
  worker.gameObject().SetActive(false);
  // Deactivating stops the tasks at once, with no frame in between, whereas the destroyed
  // component is checked after a frame.
  EXPECT_EQ(scene.tasks().activeCount(), 0u);
  worker.gameObject().SetActive(true);
  worker.StartTask(worker.CoCount(10));
  scene.Destroy(&worker);
  Frame();
  EXPECT_EQ(scene.tasks().activeCount(), 0u);
}

TEST_F(TaskTest, TaskCannotStartOnAnInactiveObject) {
  worker.gameObject().SetActive(false);
  auto handle = worker.StartTask(worker.CoCount(1));
  // A refused start gives an invalid handle, and the body has not run at all.
  EXPECT_FALSE(handle.IsValid());
  EXPECT_TRUE(worker.steps.empty());
}

}  // namespace
