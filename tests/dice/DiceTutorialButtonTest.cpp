// A control the tutorial points at is touched through the filter, and only while it does.
#include "dice/DiceTutorialButton.h"

#include <gtest/gtest.h>

#include "dice/ui/OrinVistaOffsetZ.h"
#include "tests/engine/ui/UiTestScene.h"

namespace {

TEST(DiceTutorialButtonTest, TheControlsTouchBoxComesInFrontOfTheFilterWhileThePointerShows) {
  UiTestScene ui;
  engine::TouchBox& button = ui.AddBox("Button", {0, -300, 0}, {200, 100, 0});
  OrinVistaOffsetZ& layer = OrinVistaOffsetZ::Place(button.gameObject(), "UI");
  engine::TouchBox& filter = ui.AddBox("Filter", {0, 0, 0}, {4000, 4000, 0});
  OrinVistaOffsetZ::Place(filter.gameObject(), "UI_COMMON");
  engine::GameObject& pointer = ui.Add("Pointer", {0, 0, 0});
  // The pointer is switched off before the component goes on, so both fields are set by the time
  // the component is first active.
  pointer.SetActive(false);
  auto* lift = pointer.AddComponent<DiceTutorialButton>();
  lift->boxCollider = &button;
  lift->uiOffsetZ = &layer;
  ui.Step();
  engine::Vector2 atButton = UiTestScene::ScreenPoint(0, -300);
  // Each call casts a fresh ray, and no frame is stepped after SetActive, so the swap has to
  // happen at the switch itself.
  auto hitObject = [&] {
    auto hit = engine::WidgetCamera::Raycast(ui.scene, atButton);
    return hit ? hit->gameObject->name : std::string("nothing");
  };
  EXPECT_EQ(hitObject(), "Filter");

  pointer.SetActive(true);
  EXPECT_EQ(hitObject(), "Button");
  // The box centre is local to the button, whose transform sits at z 50 on its own layer: 50 +
  // (-200) puts the box at -150.
  EXPECT_FLOAT_EQ(button.center.z, -150.0f - 50.0f) << "to the system layer's depth";
  EXPECT_FLOAT_EQ(button.transform().localPosition.z, 50.0f) << "the picture stays on its own layer";

  pointer.SetActive(false);
  EXPECT_EQ(hitObject(), "Filter");
  EXPECT_FLOAT_EQ(button.center.z, 0.0f);
}

}  // namespace
