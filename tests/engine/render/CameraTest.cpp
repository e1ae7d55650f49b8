/*
 * Checks the camera's conversions between world points, viewport units, screen pixels and rays,
 * and how a scene's cameras are chosen and ordered. The screen is fixed at 540 x 960, so expected
 * pixels can be worked out by hand. A screen point carries pixels from the lower left corner in x
 * and y, and the distance along the view in z. The last test steps whole frames to show that a
 * graphics context is not made unless a picture is wanted.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/host/FrameLoop.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Renderer.h"

namespace {

using namespace engine;

// The three checks report the same lines for every caller, so the label is what tells which point
// was off.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

class CameraMath : public ::testing::Test {
 protected:
  // Aspect and pixel results follow the global screen size, so it is set before a camera is asked
  // for anything.
  void SetUp() override { Screen::SetSize(540, 960); }

  Camera& MakeCamera(Vector3 position, Vector3 target) {
    GameObject& object = scene.CreateGameObject("Camera");
    object.transform().SetPosition(position);
    object.transform().LookAt(target);
    return *object.AddComponent<Camera>();
  }

  Scene scene;
};

TEST_F(CameraMath, PerspectiveProjectsTheCentreAndTheTopEdge) {
  Camera& camera = MakeCamera({0, 0, 5}, {0, 0, 0});
  camera.fieldOfView = 60;
  ExpectNear(camera.WorldToScreenPoint({0, 0, 0}), {270, 480, 5}, 1e-3f, "centre");
  // The field of view is vertical: half of 60 degrees at distance 5 reaches tan(30) * 5 = 2.887
  // up, which must land on the top row, 960.
  float top = std::tan(30.0f * MathUtil::Deg2Rad) * 5.0f;
  ExpectNear(camera.WorldToScreenPoint({0, top, 0}), {270, 960, 5}, 1e-2f, "top edge");
  // Looking down -z, world +x is to the right: a view, not a mirror image.
  EXPECT_GT(camera.WorldToScreenPoint({1, 0, 0}).x, 270.0f);
  EXPECT_FLOAT_EQ(camera.aspect(), 540.0f / 960.0f);
}

TEST_F(CameraMath, ScreenRightIsForwardCrossUpForAnyPose) {
  // The first pose looks almost straight down; its 0.01 keeps the view from being exactly parallel
  // to the vertical, where up would be undefined.
  for (Vector3 position : {Vector3(0, 10, 0.01f), Vector3(3, 4, -6), Vector3(-2, 1, 1)}) {
    Camera& camera = MakeCamera(position, {0, 0, 0});
    Transform& t = camera.transform();
    // Right-handed axes: forward (0, 0, -1) crossed with up (0, 1, 0) gives (1, 0, 0). Swapping
    // the operands would give left.
    Vector3 right = Vector3::Cross(t.forward(), t.up());
    Vector3 ahead = position + t.forward() * 4.0f;
    EXPECT_GT(camera.WorldToScreenPoint(ahead + right * 0.5f).x, camera.WorldToScreenPoint(ahead).x);
    EXPECT_GT(camera.WorldToScreenPoint(ahead + t.up() * 0.5f).y, camera.WorldToScreenPoint(ahead).y);
  }
}

TEST_F(CameraMath, ScreenAndWorldConversionsAreInverse) {
  struct Case {
    bool orthographic;
    Rect rect;
    Vector3 position;
  };
  for (Case c : {Case{false, Rect(0, 0, 1, 1), {0, 12, 3}}, Case{false, Rect(0.2f, 0, 0.6f, 1), {4, 5, 6}},
                 Case{true, Rect(0, 0.1f, 1, 0.8f), {0, 0, -10}}, Case{true, Rect(0, 0, 1, 1), {1, 2, 3}}}) {
    Camera& camera = MakeCamera(c.position, {0, 0, 0});
    camera.orthographic = c.orthographic;
    camera.orthographicSize = 3.0f;
    camera.rect = c.rect;
    // Points outside the viewport must convert too: the rectangle from 0.2 to 0.8 covers pixels
    // 108 to 432, while x here is also 10 and 500.
    for (Vector3 screen : {Vector3(10, 20, 2), Vector3(270, 480, 7.5f), Vector3(500, 900, 30)}) {
      Vector3 world = camera.ScreenToWorldPoint(screen);
      ExpectNear(camera.WorldToScreenPoint(world), screen, 2e-2f, "round trip");
      Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
      // Projects the point onto the ray, which needs a unit direction. If the ray passes through
      // the point, the projection is the point itself. The tolerance grows with depth, to 0.062 at
      // 30.
      Vector3 closest = ray.GetPoint(Vector3::Dot(world - ray.origin, ray.direction));
      ExpectNear(closest, world, 2e-3f * (1.0f + screen.z), "the ray passes through the point");
    }
  }
}

TEST_F(CameraMath, ViewportRectangleGivesPixelsAndAspect) {
  Camera& camera = MakeCamera({0, 0, 5}, {0, 0, 0});
  camera.rect = Rect(0.25f, 0, 0.5f, 1);
  Rect pixels = camera.pixelRect();
  // 0.25 * 540 = 135 and 0.5 * 540 = 270, so the viewport's centre is again pixel 270.
  EXPECT_FLOAT_EQ(pixels.x, 135);
  EXPECT_FLOAT_EQ(pixels.width, 270);
  EXPECT_FLOAT_EQ(pixels.height, 960);
  EXPECT_FLOAT_EQ(camera.aspect(), 270.0f / 960.0f);
  ExpectNear(camera.WorldToScreenPoint({0, 0, 0}), {270, 480, 5}, 1e-3f, "centre of the viewport");
  ExpectNear(camera.WorldToViewportPoint({0, 0, 0}), {0.5f, 0.5f, 5}, 1e-5f, "viewport units");
  // From 0.8 the width of 0.5 would end at 1.3; cut at 1 it leaves 0.2 * 540 = 108 pixels.
  // Vertically -0.5 to 2.5 is cut to the full height.
  camera.rect = Rect(0.8f, -0.5f, 0.5f, 3);  // clamped to the screen
  EXPECT_FLOAT_EQ(camera.pixelRect().width, 108);
  EXPECT_FLOAT_EQ(camera.pixelRect().y, 0);
  EXPECT_FLOAT_EQ(camera.pixelRect().height, 960);
}

TEST_F(CameraMath, OrthographicSizeIsHalfTheViewHeight) {
  Camera& camera = MakeCamera({0, 0, 10}, {0, 0, 0});
  camera.orthographic = true;
  // Half the height is 480 units, so one unit is one pixel, and depth 10 from a camera at z = 10
  // lands on z = 0.
  camera.orthographicSize = 480;
  ExpectNear(camera.ScreenToWorldPoint({0, 0, 10}), {-270, -480, 0}, 1e-2f, "lower left");
  ExpectNear(camera.ScreenToWorldPoint({540, 960, 10}), {270, 480, 0}, 1e-2f, "upper right");
  Ray ray = camera.ScreenPointToRay({100, 100});
  ExpectNear(ray.direction, {0, 0, -1}, 1e-5f, "parallel rays");
}

TEST_F(CameraMath, AllCamerasInDepthOrderOnlyEnabledAndActive) {
  Camera& ui = MakeCamera({0, 0, 1}, {0, 0, 0});
  Camera& table = MakeCamera({0, 0, 2}, {0, 0, 0});
  Camera& off = MakeCamera({0, 0, 3}, {0, 0, 0});
  Camera& hidden = MakeCamera({0, 0, 4}, {0, 0, 0});
  // The depths run against the order of creation, so a list left in that order fails.
  ui.depth = 10;
  table.depth = -1;
  off.SetEnabled(false);
  hidden.gameObject().SetActive(false);
  EXPECT_EQ(Camera::allCameras(scene), (std::vector<Camera*>{&table, &ui}));
  table.gameObject().tag = "MainCamera";
  EXPECT_EQ(Camera::main(scene), &table);
}

// Both checks read process-wide state, so they hold only while nothing earlier in the same process
// has made a context.
TEST_F(CameraMath, HeadlessFramesWithoutAPictureRequestMakeNoContext) {
  Renderer::Install(scene);
  MakeCamera({0, 0, 5}, {0, 0, 0});
  scene.CreateGameObject("Cube").AddComponent<MeshRenderer>()->mesh = Mesh::Cube();
  for (int frame = 0; frame < 5; ++frame) FrameLoop::Step(scene, 1.0f / 60.0f);
  EXPECT_FALSE(GraphicsContext::IsAvailable());
  EXPECT_FALSE(OffscreenContext::IsCreated());
}

}  // namespace
