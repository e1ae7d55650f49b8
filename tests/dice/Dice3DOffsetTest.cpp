/*
 * Checks how Dice3DOffset fits the camera, the floor plane and the side walls to the shape of the
 * screen, and that DiceWall leaves its walls where they were placed. ArenaScene builds a small
 * scene with known starting values and runs one frame; ExpectWidened then compares the objects
 * with either the starting or the widened layout. The parameterised test builds a new arena for
 * each screen size, while the rotation test resizes the screen under one arena and steps it again.
 * The screen size is global to the engine, so an arena sets its own before its first frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "dice/Dice3DOffset.h"
#include "dice/DiceWall.h"
#include "engine/core/Scene.h"
#include "engine/device/Screen.h"
#include "engine/host/FrameLoop.h"
#include "engine/render/Camera.h"

namespace {

using engine::Vector3;

struct ArenaScene {
  engine::Scene scene{1};
  engine::Camera* camera = nullptr;
  engine::GameObject* plane = nullptr;
  engine::GameObject* left = nullptr;
  engine::GameObject* right = nullptr;
  Dice3DOffset* offset = nullptr;

  ArenaScene(int width, int height) {
    // Set before the component exists, so that its first frame already sees this size.
    engine::Screen::SetSize(width, height);
    camera = scene.CreateGameObject("TableCamera").AddComponent<engine::Camera>();
    camera->fieldOfView = 40.0f;
    plane = &scene.CreateGameObject("Plane");
    plane->transform().localScale = Vector3(2, 1, 2);
    left = &scene.CreateGameObject("WallLeft");
    left->transform().localPosition = Vector3(-3, 1, 0.5f);
    right = &scene.CreateGameObject("WallRight");
    right->transform().localPosition = Vector3(3, 1, 0.5f);
    offset = scene.CreateGameObject("Arena").AddComponent<Dice3DOffset>();
    offset->camera3D = camera;
    offset->plane = plane;
    offset->wallLeft = left;
    offset->wallRight = right;
    // One frame with the references wired, so a test finds the arena already fitted when the
    // constructor returns.
    Step();
  }
  void Step() { engine::FrameLoop::Step(scene, 1.0f / 60.0f); }
  // The widened walls stand at x = -3.2 and 3.2; their y and z, and the plane's y scale, must not
  // change.
  void ExpectWidened(bool widened) const {
    float a = widened ? 0.2f : 0.0f;
    EXPECT_FLOAT_EQ(camera->fieldOfView, widened ? 45.0f : 40.0f);
    EXPECT_EQ(plane->transform().localScale, widened ? Vector3(2.5f, 1, 2.5f) : Vector3(2, 1, 2));
    EXPECT_EQ(left->transform().localPosition, Vector3(-3 - a, 1, 0.5f));
    EXPECT_EQ(right->transform().localPosition, Vector3(3 + a, 1, 0.5f));
  }
};

struct ScreenCase {
  int width;
  int height;
  bool widened;
};

class Dice3DOffsetScreenTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(Dice3DOffsetScreenTest, TallPortraitScreensWidenTheArena) {
  const ScreenCase& c = GetParam();
  ArenaScene s(c.width, c.height);
  s.ExpectWidened(c.widened);
  EXPECT_EQ(s.offset->ScreenWidth(), c.width);
  EXPECT_EQ(s.offset->ScreenHeight(), c.height);
}

INSTANTIATE_TEST_SUITE_P(Screens, Dice3DOffsetScreenTest,
                         ::testing::Values(ScreenCase{1080, 1920, true},   // 9:16
                                           ScreenCase{1000, 1600, true},   // 10:16 exactly
                                           ScreenCase{1536, 2048, false},  // 3:4
                                           ScreenCase{640, 960, false},    // 2:3
                                           ScreenCase{1920, 1080, false}),
                         [](const ::testing::TestParamInfo<ScreenCase>& param) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, hence the "x" between the numbers.
                           return std::to_string(param.param.width) + "x" + std::to_string(param.param.height);
                         });

TEST(Dice3DOffsetTest, RotationRestoresTheLayoutAndOffsetsNeverAccumulate) {
  ArenaScene s(1080, 1920);
  EXPECT_FLOAT_EQ(s.offset->DefaultFov(), 40.0f);
  EXPECT_FLOAT_EQ(s.offset->DefaultPlaneScale(), 2.0f);
  EXPECT_EQ(s.offset->DefaultLeft(), Vector3(-3, 1, 0.5f));
  engine::Screen::SetSize(1920, 1080);
  s.Step();
  s.ExpectWidened(false);
  engine::Screen::SetSize(1080, 1920);
  s.Step();
  s.ExpectWidened(true);
  // Were each refresh to start from the current values, five of them would push the walls out by
  // another 1.0.
  for (int i = 0; i < 5; ++i) s.offset->Refresh();
  s.Step();
  s.ExpectWidened(true);
}

TEST(DiceWallTest, KeepsTheWallsWhereTheyWerePlaced) {
  engine::Scene scene(1);
  engine::GameObject& left = scene.CreateGameObject("WallLeft");
  left.transform().localPosition = Vector3(-3, 1, 0);
  engine::GameObject& right = scene.CreateGameObject("WallRight");
  right.transform().localPosition = Vector3(3, 1, 0);
  auto* walls = scene.CreateGameObject("Walls").AddComponent<DiceWall>();
  walls->wallLeft = &left;
  walls->wallRight = &right;
  engine::FrameLoop::Step(scene, 1.0f / 60.0f);
  EXPECT_EQ(walls->DefaultLeft(), Vector3(-3, 1, 0));
  EXPECT_EQ(walls->DefaultRight(), Vector3(3, 1, 0));
  EXPECT_EQ(left.transform().localPosition, Vector3(-3, 1, 0));
  // The new x counts from the given default, not from where the wall stands: 3 + 0.5 = 3.5.
  DiceWall::MoveX(right.transform(), walls->DefaultRight(), 0.5f);
  EXPECT_EQ(right.transform().localPosition, Vector3(3.5f, 1, 0));
}

}  // namespace
