// The "more below" arrow: shown while a list item lies under a corner of its hit
// rectangle, hidden one frame after neither corner finds one.
#include <gtest/gtest.h>

#include <algorithm>

#include "dice/DiceScrollAllow.h"
#include "tests/engine/ui/UiTestScene.h"

namespace {

// An arrow at (0, -400) with its view and swing objects, wired up by hand before the first frame.
struct ArrowScene : UiTestScene {
  DiceScrollAllow* arrow = nullptr;
  engine::GameObject* view = nullptr;
  engine::GameObject* swing = nullptr;

  ArrowScene() {
    engine::GameObject& object = Add("Arrow", {0.0f, -400.0f, 0.0f});
    view = &Add("View", {}, &object.transform());
    swing = &Add("Swing", {}, &view->transform());
    arrow = object.AddComponent<DiceScrollAllow>();
    arrow->rootTrans = swing;
    arrow->viewRoot = view;
    arrow->itemTagName = "Item";
    arrow->moveX = 10.0f;
    // Relative to the arrow: a lower left corner and a size. Around (0, -400) the tested corners
    // are (-20, -410) and (20, -390).
    arrow->hitRect = {-20.0f, -10.0f, 40.0f, 20.0f};
  }
  engine::TouchBox& Item(engine::Vector3 at, const char* tag = "Item") {
    // Smaller than the hit rectangle on purpose. Centred on the arrow, a 30 by 10 box covers x -15
    // to 15 and y -405 to -395 and touches neither corner.
    engine::TouchBox& box = AddBox("Row", at, {30.0f, 10.0f, 0.0f});
    box.gameObject().tag = tag;
    return box;
  }
};

TEST(DiceScrollAllowTest, ShowsWhileAnItemLiesUnderEitherCornerAndLingersOneFrame) {
  struct Case {
    const char* what;
    engine::Vector3 itemAt;
    const char* tag;
    bool shown;
  };
  const Case cases[] = {
      {"under the lower left corner", {-20.0f, -410.0f, 0.0f}, "Item", true},
      {"under the upper right corner", {20.0f, -390.0f, 0.0f}, "Item", true},
      {"between the corners only", {0.0f, -400.0f, 0.0f}, "Item", false},
      {"another tag under a corner", {20.0f, -390.0f, 0.0f}, "Untagged", false},
  };
  for (const Case& c : cases) {
    ArrowScene ui;
    engine::TouchBox& item = ui.Item(c.itemAt, c.tag);
    ui.Step();
    EXPECT_EQ(ui.view->activeSelf(), c.shown) << c.what;
    // The item leaves after the arrow has seen it. The next frame still shows the arrow and the
    // one after hides it; an arrow that was never shown stays hidden throughout.
    item.gameObject().SetActive(false);
    ui.Step();
    EXPECT_EQ(ui.view->activeSelf(), c.shown) << c.what << ": one more frame";
    ui.Step();
    EXPECT_FALSE(ui.view->activeSelf()) << c.what << ": gone after the items left";
  }
}

TEST(DiceScrollAllowTest, SwingsOutAndBackEveryMoveTime) {
  ArrowScene ui;
  ui.Item({20.0f, -390.0f, 0.0f});
  float far = 0.0f;
  for (int frame = 0; frame < 18; ++frame) {
    ui.Step();
    // Keeps the largest offset seen, so the check does not depend on which frame reaches the
    // turning point.
    far = std::max(far, ui.swing->transform().localPosition.x);
  }
  EXPECT_NEAR(far, 10.0f, 0.5f) << "out by moveX in 0.3 s";
  for (int frame = 0; frame < 18; ++frame) ui.Step();
  EXPECT_NEAR(ui.swing->transform().localPosition.x, 0.0f, 0.5f) << "and back in the next 0.3 s";
}

}  // namespace
