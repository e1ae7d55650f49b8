/*
 * Drives an immediate-mode button with fed pointer events and checks when it reports a click, when
 * it is listed for drawing and what it paints. A helper component calls the button's `Draw` in its
 * update and records the frame number of each click. Tests feed an event first and then step the
 * scene, so the event is seen in the frame that follows.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/device/Input.h"
#include "engine/render/Capture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/ImmediateGui.h"
#include "framework/views/OrinButton.h"
#include "tests/engine/ui/UiTestScene.h"

namespace {

using Phase = engine::PointerEvent::Phase;

// Draws its button every frame and keeps the frames in which it was clicked.
class ButtonUser : public engine::Component {
 public:
  OrinButton* button = nullptr;
  std::vector<long long> clicks;

 protected:
  void Update() override {
    // `Draw` both shows the button and answers whether it was clicked, so a frame without this
    // call has no button at all. `button` must be set before the first step.
    if (button->Draw()) clicks.push_back(scene().time().frameCount());
  }
};

struct ButtonScene : UiTestScene {
  OrinButton* button = nullptr;
  ButtonUser* user = nullptr;

  ButtonScene() {
    // The GUI state is static and would otherwise carry over from the scene of an earlier test or
    // loop pass.
    engine::ImmediateGui::Reset();
    engine::GameObject& object = Add("Button", engine::Vector3());
    button = object.AddComponent<OrinButton>();
    button->rect = {20, 40, 200, 60};  // top-left origin: pixels 20..220 across, 40..100 down
    button->text = "Skip";
    user = object.AddComponent<ButtonUser>();
    user->button = button;
  }
  // A point given from the top left, as the rectangle is.
  static engine::Vector2 FromTop(float x, float y) { return {x, 960.0f - y}; }
  // Pointer positions count from the bottom of a 960 pixel high screen, so a point 70 from the top
  // is fed as y 890.
  void Finger(Phase phase, float x, float y) { engine::Input::FeedPointer({phase, 0, FromTop(x, y)}); }
};

TEST(OrinButtonTest, ClickedInTheFrameTheFingerComesUpInside) {
  ButtonScene s;
  s.Step();
  s.Finger(Phase::Began, 100, 70);
  s.Step();
  EXPECT_TRUE(s.user->clicks.empty());
  ASSERT_EQ(engine::ImmediateGui::Items().size(), 1u);
  EXPECT_TRUE(engine::ImmediateGui::Items()[0].pressed);
  EXPECT_EQ(engine::ImmediateGui::Items()[0].text, "Skip");
  s.Finger(Phase::Ended, 110, 75);
  s.Step();
  // The frame number read after the step equals the recorded one only if the click came in the
  // very frame that handled the release, not one later.
  EXPECT_EQ(s.user->clicks, std::vector<long long>{s.scene.time().frameCount()});
  s.Step();
  EXPECT_EQ(s.user->clicks.size(), 1u);
}

TEST(OrinButtonTest, NoClickWhenTheFingerStartsOrEndsOutside) {
  struct Case {
    float downX, downY, upX, upY;
  };
  // The button covers x 20 to 220 and y 40 to 100. The first case starts below it and ends inside,
  // the second starts inside and ends to its right, the third starts to its left and ends inside.
  for (Case c : {Case{100, 200, 100, 70}, Case{100, 70, 300, 70}, Case{10, 70, 100, 70}}) {
    ButtonScene s;
    s.Step();
    s.Finger(Phase::Began, c.downX, c.downY);
    s.Step();
    s.Finger(Phase::Ended, c.upX, c.upY);
    s.Step();
    EXPECT_TRUE(s.user->clicks.empty()) << c.downX << "," << c.downY << " to " << c.upX << "," << c.upY;
  }
}

TEST(OrinButtonTest, ShownOnlyInTheFramesThatDrawIt) {
  ButtonScene s;
  s.Step();
  EXPECT_EQ(engine::ImmediateGui::Items().size(), 1u);
  // Disabling the helper stops its update and with it the `Draw` call; the item list has to be
  // empty after the next frame, not keep the old item.
  s.user->SetEnabled(false);
  s.Step();
  EXPECT_TRUE(engine::ImmediateGui::Items().empty());
}

TEST(OrinButtonTest, DrawnOverTheSceneWithItsLabel) {
  ButtonScene s;
  engine::Renderer::Install(s.scene);
  engine::ImmediateGui::Install(s.camera());
  // A black background means any colour found in the picture was painted by the button.
  s.camera().clearFlags = engine::CameraClearFlags::SolidColor;
  s.camera().backgroundColor = engine::Color::black();
  s.Step();
  auto picture = engine::Capture::RenderScene(s.scene, 640, 960);
  if (!picture) GTEST_SKIP() << "no GL context on this machine";
  // Texture rows count from the bottom: the button spans rows 960-100 .. 960-40.
  int plate = 0, ink = 0, outside = 0;
  // The button's area is 200 by 60, or 12000 pixels, so the limit of 10000 below asks for most of
  // it to be filled. Blue counts the plate and strong red the label's strokes.
  for (int y = 860; y < 920; ++y) {
    for (int x = 20; x < 220; ++x) {
      engine::Color c = picture->GetPixel(x, y);
      plate += c.b > 0.05f;
      ink += c.r > 0.6f;
    }
  }
  // Samples every fourth pixel of the rows below the button, which begins at row 860, to see that
  // nothing is painted there.
  for (int y = 0; y < 800; y += 4) {
    for (int x = 0; x < 640; x += 4) outside += picture->GetPixel(x, y).r > 0.05f;
  }
  EXPECT_GT(plate, 10000);
  EXPECT_GT(ink, 100);
  EXPECT_EQ(outside, 0);
}

}  // namespace
