/*
 * Checks that the windowless host runs a given number of frames at a fixed delta, stops on a quit
 * request and runs the quit callbacks. Probe records what its component callbacks see during the
 * frames that Run drives.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/device/Input.h"
#include "engine/host/HeadlessHost.h"

namespace {

class Probe : public engine::Component {
 public:
  std::vector<float> deltas;
  int fixedSteps = 0;
  bool quit = false;
  bool touchSeen = false;

 protected:
  void FixedUpdate() override { ++fixedSteps; }
  void Update() override {
    deltas.push_back(scene().time().deltaTime());
    // The button counts as down only in the frame of the press, so the result is accumulated.
    touchSeen = touchSeen || engine::Input::GetMouseButtonDown();
  }
  void OnApplicationQuit() override { quit = true; }
};

TEST(HeadlessHostTest, FixedDeltaRunsExactFramesAndFixedStepsThenQuits) {
  engine::Scene scene;
  scene.time().SetFixedDeltaTime(1.0f / 120.0f);
  auto* probe = scene.CreateGameObject("probe").AddComponent<Probe>();
  engine::HeadlessHost host(scene, 1.0f / 60.0f);
  EXPECT_EQ(host.Run(30), 30);
  EXPECT_EQ(probe->deltas.size(), 30u);
  EXPECT_FLOAT_EQ(probe->deltas.front(), 1.0f / 60.0f);
  // Each 1/60 s frame holds two fixed steps of 1/120 s: 30 x 2 = 60.
  EXPECT_EQ(probe->fixedSteps, 60);
  EXPECT_EQ(scene.time().frameCount(), 30);
  EXPECT_TRUE(probe->quit);
}

TEST(HeadlessHostTest, StopsOnQuitRequestAndFeedsInputBeforeEachFrame) {
  engine::Scene scene;
  auto* probe = scene.CreateGameObject("probe").AddComponent<Probe>();
  engine::HeadlessHost host(scene, 0.02f);
  int frames = 0;
  host.beforeFrame = [&] {
    if (++frames == 3) engine::Input::FeedPointer({engine::PointerEvent::Phase::Began, 0, {10, 10}});
    if (frames == 5) engine::Application::Quit();
    return true;
  };
  // The fifth call asks to quit before its frame runs, so four frames are counted.
  EXPECT_EQ(host.Run(), 4);
  // The quit request and the input are static and would reach later tests.
  engine::Application::ClearQuitRequest();
  engine::Input::Reset();
  EXPECT_TRUE(probe->touchSeen);
  EXPECT_TRUE(probe->quit);
}

}  // namespace
