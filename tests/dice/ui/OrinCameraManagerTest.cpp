/*
 * Checks how a screen size becomes a virtual size, camera rectangles with bars, and a scale for
 * the 2D root. Each scene sets the static screen size first and then wakes the layout component,
 * which computes its results on waking. Later changes reach it either through a stepped frame,
 * when the screen turns, or through an explicit Reflesh. The expected virtual sizes are whole
 * numbers, cut off rather than rounded.
 */
#include <gtest/gtest.h>

#include <string>

#include "dice/ui/OrinCamera2D.h"
#include "dice/ui/OrinCameraManager.h"
#include "engine/core/Scene.h"
#include "engine/device/Screen.h"
#include "engine/host/FrameLoop.h"
#include "engine/render/Camera.h"

namespace {

using engine::Camera;
using engine::Rect;

struct ManagerScene {
  engine::Scene scene{1};
  Camera* camera2D = nullptr;
  Camera* camera3D = nullptr;
  OrinCameraManager* manager = nullptr;

  ManagerScene(int width, int height) {
    // The size has to be in place before the manager wakes, because the layout tests read its
    // results without stepping a frame.
    engine::Screen::SetSize(width, height);
    camera2D = scene.CreateGameObject("Camera2D").AddComponent<Camera>();
    camera2D->orthographic = true;
    camera3D = scene.CreateGameObject("Camera3D").AddComponent<Camera>();
    engine::GameObject& holder = scene.CreateGameObject("CameraManager");
    // The batch holds back waking until it goes out of scope at the end of the constructor, so the
    // manager wakes with its cameras and size already assigned.
    engine::Scene::AwakeBatch batch(scene);
    manager = holder.AddComponent<OrinCameraManager>();
    manager->cameras2D = {camera2D};
    manager->cameras3D = {camera3D};
    manager->camera2DOrthographicSize = 1.5f;
  }
};

void ExpectRect(const Rect& actual, float x, float y, float w, float h) {
  EXPECT_NEAR(actual.x, x, 1e-4f);
  EXPECT_NEAR(actual.y, y, 1e-4f);
  EXPECT_NEAR(actual.width, w, 1e-4f);
  EXPECT_NEAR(actual.height, h, 1e-4f);
}

// A screen size with the virtual size it should give; the bars are fractions of the screen, each
// applied on both opposite edges.
struct LayoutCase {
  int width;
  int height;
  int virtualWidth;
  int virtualHeight;
  float sideBar;
  float topBar;
};

class OrinCameraManagerLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(OrinCameraManagerLayoutTest, GivesTheVirtualSizeAndTheBars) {
  const LayoutCase& c = GetParam();
  ManagerScene s(c.width, c.height);
  EXPECT_EQ(s.manager->currentWidth, c.virtualWidth);
  EXPECT_EQ(s.manager->currentHeight, c.virtualHeight);
  ExpectRect(s.camera2D->rect, c.sideBar, c.topBar, 1 - 2 * c.sideBar, 1 - 2 * c.topBar);
  // The table is boxed only at the sides.
  ExpectRect(s.camera3D->rect, c.sideBar, 0, 1 - 2 * c.sideBar, 1);
  EXPECT_FLOAT_EQ(s.camera2D->orthographicSize, 1.5f);
  // The orthographic size is half the visible height, so the scale is 3 world units over the
  // virtual height, 3 / 1137 for the first case.
  EXPECT_FLOAT_EQ(s.manager->GetRoot2DScale(), 1.5f * 2.0f / static_cast<float>(c.virtualHeight));
}

// At 1080x1920 the height is 640 / 0.5625 = 1137 and the width 1137 * 0.5625 = 639. At 2048x1536
// the ratio is held at 0.75, leaving side bars of (1 - 0.75 / 1.3333) / 2 = 0.21875. At 600x1800
// it is held at 0.375, leaving (1 - 0.3333 / 0.375) / 2 = 0.0556 above and below.
INSTANTIATE_TEST_SUITE_P(Screens, OrinCameraManagerLayoutTest,
                         ::testing::Values(LayoutCase{1080, 1920, 639, 1137, 0.0f, 0.0f},      // 9:16
                                           LayoutCase{1536, 2048, 720, 960, 0.0f, 0.0f},       // 3:4
                                           LayoutCase{2048, 1536, 720, 960, 0.21875f, 0.0f},   // 4:3
                                           LayoutCase{640, 960, 640, 960, 0.0f, 0.0f},         // 2:3
                                           LayoutCase{600, 1800, 639, 1706, 0.0f, 0.0555556f}  // 1:3
                                           ),
                         [](const ::testing::TestParamInfo<LayoutCase>& param) {
                           return std::to_string(param.param.width) + "x" + std::to_string(param.param.height);
                         });

TEST(OrinCameraManagerTest, AspectRatiosAndDefaultWidth) {
  EXPECT_FLOAT_EQ(OrinCameraManager::CalcAspectRatio(OrinCameraManager::ASPECT::_9x16), 0.5625f);
  EXPECT_FLOAT_EQ(OrinCameraManager::CalcAspectRatio(OrinCameraManager::ASPECT::_6x16), 0.375f);
  // A value outside the enum falls back to a ratio of 1.
  EXPECT_FLOAT_EQ(OrinCameraManager::CalcAspectRatio(static_cast<OrinCameraManager::ASPECT>(9)), 1.0f);
  ManagerScene s(640, 960);
  EXPECT_EQ(s.manager->DefaultWidth(), 640);
  EXPECT_EQ(s.manager->DefaultHeight(), 960);
}

TEST(OrinCameraManagerTest, RefreshesWhenTheScreenTurns) {
  ManagerScene s(1080, 1920);
  engine::FrameLoop::Step(s.scene, 1.0f / 60);
  EXPECT_EQ(s.manager->currentHeight, 1137);
  engine::Screen::SetSize(1920, 1080);
  engine::FrameLoop::Step(s.scene, 1.0f / 60);
  EXPECT_EQ(s.manager->currentHeight, 960);
  EXPECT_GT(s.camera2D->rect.x, 0.0f);
  // The stored ratio is the screen's own 1.78, not the 0.75 the layout is held to.
  EXPECT_NEAR(s.manager->screenAspectRatio, 1920.0f / 1080.0f, 1e-5f);
}

TEST(OrinCamera2DTest, AnchoredAtTheBottomPutsTheWholeMarginOnTop) {
  engine::Screen::SetSize(600, 1800);  // narrower than its 9:16 limit
  engine::Scene scene(1);
  engine::GameObject& object = scene.CreateGameObject("Camera2D");
  auto* camera = object.AddComponent<Camera>();
  camera->orthographicSize = 2.0f;
  OrinCamera2D* layout = nullptr;
  {
    engine::Scene::AwakeBatch batch(scene);
    layout = object.AddComponent<OrinCamera2D>();
  }
  // The ratio 0.3333 over the limit 0.5625 fills 0.593 of the height, so one margin is 0.204;
  // anchored at the bottom, the top takes both, 0.407.
  float margin = (1.0f - (600.0f / 1800.0f) / 0.5625f) / 2.0f;
  ExpectRect(camera->rect, 0, 0, 1, 1 - 2 * margin);
  EXPECT_EQ(layout->CurrentHeight(), static_cast<int>(0.6666667f * 960 / 0.5625f));
  EXPECT_FLOAT_EQ(layout->GetRoot2DScale(), 2.0f * 2.0f / static_cast<float>(layout->CurrentHeight()));

  layout->isAnchorBottom = false;
  // Changing the anchor flag moves nothing by itself here; the layout is run again by hand.
  layout->Reflesh();
  ExpectRect(camera->rect, 0, margin, 1, 1 - 2 * margin);
}

}  // namespace
