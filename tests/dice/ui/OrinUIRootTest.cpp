/*
 * Checks the parts of the UI that take their size from the camera manager: the roots' scale, the
 * root a camera sets up for itself, and the clip area of scroll panels. The manager turns the
 * screen size into a virtual one, and the others read it through their cameraManager field. Roots
 * follow it as frames are stepped, while a panel's clip is computed when ApplyClip runs or the
 * component is enabled again.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "dice/ui/OrinCamera.h"
#include "dice/ui/OrinCameraManager.h"
#include "dice/ui/OrinRoot2D.h"
#include "dice/ui/OrinUIPanelClippingCamera2D.h"
#include "dice/ui/OrinUIRoot.h"
#include "engine/core/Scene.h"
#include "engine/device/Screen.h"
#include "engine/host/FrameLoop.h"
#include "engine/ui/WidgetPanel.h"

namespace {

struct RootScene {
  engine::Scene scene{1};
  OrinCameraManager* manager = nullptr;

  explicit RootScene(int width, int height) {
    engine::Screen::SetSize(width, height);
    // Holds back the manager's waking until the constructor ends, after its orthographic size is
    // set.
    engine::Scene::AwakeBatch batch(scene);
    manager = scene.CreateGameObject("CameraManager").AddComponent<OrinCameraManager>();
    manager->camera2DOrthographicSize = 1.0f;
  }
  void Step() { engine::FrameLoop::Step(scene, 1.0f / 60); }
};

TEST(OrinUIRootTest, RootsFollowTheVirtualScreen) {
  RootScene s(1080, 1920);
  auto* uiRoot = s.scene.CreateGameObject("WidgetRoot").AddComponent<OrinUIRoot>();
  uiRoot->cameraManager = s.manager;
  uiRoot->scalingStyle = engine::WidgetRoot::Scaling::PixelPerfect;
  auto* root2D = s.scene.CreateGameObject("Root2D").AddComponent<OrinRoot2D>();
  root2D->cameraManager = s.manager;
  s.Step();
  // Twice the orthographic size of 1 over the virtual height of 1137.
  float expected = 2.0f / 1137.0f;
  EXPECT_FLOAT_EQ(uiRoot->transform().localScale.x, expected);
  EXPECT_FLOAT_EQ(uiRoot->transform().localScale.z, expected);
  EXPECT_FLOAT_EQ(root2D->transform().localScale.y, expected);
  EXPECT_EQ(uiRoot->manualHeight, 1137);
  // The root replaces the scaling style it was given, since its height is now dictated by the
  // manager.
  EXPECT_EQ(uiRoot->scalingStyle, engine::WidgetRoot::Scaling::FixedSize);

  engine::Screen::SetSize(1536, 2048);
  s.Step();
  // A second frame lets the roots catch up even if they update before the manager has noticed the
  // new screen size.
  s.Step();
  EXPECT_FLOAT_EQ(uiRoot->transform().localScale.x, 2.0f / 960.0f);
  EXPECT_EQ(uiRoot->manualHeight, 960);
}

TEST(OrinUIRootTest, OrinCameraRegistersABareRoot) {
  RootScene s(640, 960);
  auto* camera = s.scene.CreateGameObject("Camera").AddComponent<OrinCamera>();
  // The root does not exist until the first frame has run.
  EXPECT_EQ(camera->root(), nullptr);
  s.Step();
  ASSERT_NE(camera->root(), nullptr);
  const auto& roots = engine::WidgetRoot::list();
  EXPECT_NE(std::find(roots.begin(), roots.end(), camera->root()), roots.end());
}

TEST(OrinUIPanelClippingCamera2DTest, VerticalClipHangsFromItsCentreAboveTheBanner) {
  RootScene s(1080, 1920);  // 639 x 1137 virtual
  engine::GameObject& object = s.scene.CreateGameObject("ScrollPanel");
  object.transform().localPosition = engine::Vector3(5, 40, 0);
  auto* panel = object.AddComponent<engine::WidgetPanel>();
  panel->SetClipRect(engine::Vector2(12, 0), engine::Vector2(600, 100));
  // The exact opposite of the panel's position, as scrolling leaves it; ApplyClip must bring both
  // back to zero.
  panel->clipOffset = engine::Vector2(-5, -40);  // scrolled along with the panel
  auto* clipping = object.AddComponent<OrinUIPanelClippingCamera2D>();
  clipping->cameraManager = s.manager;
  clipping->type = OrinUIPanelClippingCamera2D::TYPE::VERTICAL;
  clipping->offsetCenter = 400;
  clipping->offsetSize = -100;

  // A banner view that has not loaded yet takes the standard banner's share of the width.
  float banner = OrinUIPanelClippingCamera2D::BannerHeight(true, false, 0, 0, s.manager->CurrentWidth());
  // 639 * 0.15625 = 99.84; the pixel sizes of 0 are not used while the view is not loaded.
  EXPECT_NEAR(banner, 99.84f, 5e-3f);  // the figures are given to two decimals
  clipping->ApplyClip(banner);
  // The virtual height plus offsetSize less the banner: 1137 - 100 - 99.84 = 937.16.
  EXPECT_NEAR(panel->clipSize.y, 937.16f, 5e-3f);
  // For a vertical clip offsetCenter is the top edge, and the area hangs down from it: 400 -
  // 937.16 / 2 = -68.58. The horizontal position and width keep their own values.
  EXPECT_NEAR(panel->clipCenter.y, -68.58f, 5e-3f);
  EXPECT_FLOAT_EQ(panel->clipCenter.x, 12.0f);
  EXPECT_FLOAT_EQ(panel->clipSize.x, 600.0f);
  EXPECT_EQ(object.transform().localPosition, engine::Vector3::zero());
  EXPECT_EQ(panel->clipOffset, engine::Vector2::zero());
  EXPECT_NEAR(panel->clipRect().center().y, -68.58f, 5e-3f);

  // A loaded banner is scaled from its pixel size; without a banner view nothing is taken.
  EXPECT_FLOAT_EQ(OrinUIPanelClippingCamera2D::BannerHeight(true, true, 1080, 168, 639), 168.0f * 639.0f / 1080.0f);
  EXPECT_FLOAT_EQ(OrinUIPanelClippingCamera2D::BannerHeight(false, true, 1080, 168, 639), 0.0f);
  clipping->SetEnabled(false);
  // Enabling applies the clip anew. With no banner view in this scene nothing is taken off: 1137 -
  // 100 = 1037.
  clipping->SetEnabled(true);
  EXPECT_NEAR(panel->clipSize.y, 1037.0f, 1e-3f);
}

TEST(OrinUIPanelClippingCamera2DTest, HorizontalClipIsCentredOnItsOffset) {
  RootScene s(1080, 1920);
  engine::GameObject& object = s.scene.CreateGameObject("Strip");
  auto* panel = object.AddComponent<engine::WidgetPanel>();
  panel->SetClipRect(engine::Vector2(0, -300), engine::Vector2(100, 120));
  auto* clipping = object.AddComponent<OrinUIPanelClippingCamera2D>();
  clipping->cameraManager = s.manager;
  clipping->type = OrinUIPanelClippingCamera2D::TYPE::HOLIZON;
  clipping->offsetCenter = 10;
  clipping->offsetSize = -40;
  clipping->ApplyClip(0);
  EXPECT_FLOAT_EQ(panel->clipCenter.x, 10.0f);
  // The virtual width plus offsetSize, 639 - 40 = 599. Unlike the vertical case, offsetCenter is
  // the centre itself, and the vertical extent stays as set.
  EXPECT_FLOAT_EQ(panel->clipSize.x, 599.0f);
  EXPECT_FLOAT_EQ(panel->clipCenter.y, -300.0f);
  EXPECT_FLOAT_EQ(panel->clipSize.y, 120.0f);
}

}  // namespace
