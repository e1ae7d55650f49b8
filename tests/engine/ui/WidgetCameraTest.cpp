/*
 * Checks how touches find a box and which messages that box's object then receives. Most tests
 * place boxes through UiTestScene, attach an EventLog and compare the recorded strings with the
 * exact expected order, so a missing, extra or reordered message fails. The others ask Raycast or
 * IsOverUI directly. The last test feeds events through Input and the frame loop instead of
 * calling the camera.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/WidgetPanel.h"
#include "tests/engine/ui/UiTestScene.h"

namespace {

using engine::PointerEvent;
using engine::Vector2;
using engine::Vector3;
using Phase = engine::PointerEvent::Phase;

// Writes the events its object receives.
class EventLog : public engine::Component {
 public:
  ENGINE_MESSAGES(EventLog)
  std::vector<std::string> events;
  void OnPress(bool pressed) { events.push_back(pressed ? "press" : "release"); }
  void OnClick() { events.push_back("click"); }
  void OnDragStart() { events.push_back("dragstart"); }
  // Only the x part is recorded, cut to a whole number, so the drags compared below are horizontal
  // and in whole pixels.
  void OnDrag(Vector2 delta) { events.push_back("drag " + std::to_string(static_cast<int>(delta.x))); }
  void OnDragEnd() { events.push_back("dragend"); }
};

// Handlers are bound by message name, so each string has to match the name that is sent; a handler
// left out here would record nothing.
void EventLog::BindMessages(engine::MessageTable& table) {
  table.Bind("OnPress", &EventLog::OnPress);
  table.Bind("OnClick", &EventLog::OnClick);
  table.Bind("OnDragStart", &EventLog::OnDragStart);
  table.Bind("OnDrag", &EventLog::OnDrag);
  table.Bind("OnDragEnd", &EventLog::OnDragEnd);
}

using Events = std::vector<std::string>;

TEST(UICameraTest, ScreenPointsMapToVirtualUnitsRightwardAndUpward) {
  UiTestScene ui;
  ui.AddBox("Right", Vector3(200, 300, 0), Vector3(100, 100, 0));
  auto hit = engine::WidgetCamera::Raycast(ui.scene, UiTestScene::ScreenPoint(200, 300));
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->gameObject->name, "Right");
  // The two mirrored points must miss: a mapping with x or y flipped would hit the box from one of
  // them.
  EXPECT_FALSE(engine::WidgetCamera::Raycast(ui.scene, UiTestScene::ScreenPoint(-200, 300)).has_value());
  EXPECT_FALSE(engine::WidgetCamera::Raycast(ui.scene, UiTestScene::ScreenPoint(200, -300)).has_value());
  // The reverse direction, from virtual units through the root to pixels: 320 + 200 = 520 and 480
  // + 300 = 780.
  Vector3 screen = ui.camera().WorldToScreenPoint(ui.parts.rootObject->transform().TransformPoint(Vector3(200, 300, 0)));
  EXPECT_NEAR(screen.x, 520.0f, 0.01f);
  EXPECT_NEAR(screen.y, 780.0f, 0.01f);
}

TEST(UICameraTest, TapPressesReleasesAndClicks) {
  UiTestScene ui;
  auto* log = ui.AddBox("Button", Vector3(0, 0, 0), Vector3(100, 60, 0)).gameObject().AddComponent<EventLog>();
  ui.Pointer(Phase::Began, UiTestScene::ScreenPoint(10, 5));
  ui.Pointer(Phase::Moved, UiTestScene::ScreenPoint(13, 5));  // within the drag threshold
  ui.Pointer(Phase::Ended, UiTestScene::ScreenPoint(13, 5));
  EXPECT_EQ(log->events, (Events{"press", "release", "click"}));
}

TEST(UICameraTest, ReleasingOutsideOrCancellingDoesNotClick) {
  UiTestScene ui;
  auto* log = ui.AddBox("Button", Vector3(0, 0, 0), Vector3(100, 60, 0)).gameObject().AddComponent<EventLog>();
  ui.Pointer(Phase::Began, UiTestScene::ScreenPoint(0, 0));
  // The box reaches only 30 units above its centre, so a lift at y = 200 is outside: the press is
  // still released, but no click follows.
  ui.Pointer(Phase::Ended, UiTestScene::ScreenPoint(0, 200));
  ui.Pointer(Phase::Began, UiTestScene::ScreenPoint(0, 0));
  // Cancelled right on the box, so it is the phase and not the position that withholds the click.
  ui.Pointer(Phase::Canceled, UiTestScene::ScreenPoint(0, 0));
  EXPECT_EQ(log->events, (Events{"press", "release", "press", "release"}));
}

TEST(UICameraTest, APressWithoutALiftIsReleasedByTheNextTouch) {
  UiTestScene ui;
  auto* first = ui.AddBox("First", Vector3(0, 0, 0), Vector3(100, 60, 0)).gameObject().AddComponent<EventLog>();
  auto* second = ui.AddBox("Second", Vector3(0, 200, 0), Vector3(100, 60, 0)).gameObject().AddComponent<EventLog>();
  ui.Pointer(Phase::Began, UiTestScene::ScreenPoint(0, 0));
  // The same pointer begins again without having ended. The first box must get its release, but no
  // click, and the second starts a press of its own.
  ui.Pointer(Phase::Began, UiTestScene::ScreenPoint(0, 200));  // the lift was lost
  ui.Pointer(Phase::Ended, UiTestScene::ScreenPoint(0, 200));
  EXPECT_EQ(first->events, (Events{"press", "release"}));
  EXPECT_EQ(second->events, (Events{"press", "release", "click"}));
}

TEST(UICameraTest, MovingBeyondTheThresholdDragsInsteadOfClicking) {
  UiTestScene ui;
  auto* log = ui.AddBox("Item", Vector3(0, 0, 0), Vector3(300, 300, 0)).gameObject().AddComponent<EventLog>();
  ui.Pointer(Phase::Began, UiTestScene::ScreenPoint(0, 0));
  ui.Pointer(Phase::Moved, UiTestScene::ScreenPoint(30, 0));
  ui.Pointer(Phase::Moved, UiTestScene::ScreenPoint(50, 0));
  ui.Pointer(Phase::Ended, UiTestScene::ScreenPoint(50, 0));
  // Each drag carries the movement since the previous event, not since the press: 30 - 0 = 30,
  // then 50 - 30 = 20. The release comes before the drag end, and there is no click although the
  // lift is still inside the box.
  EXPECT_EQ(log->events, (Events{"press", "dragstart", "drag 30", "drag 20", "release", "dragend"}));
}

TEST(UICameraTest, NearestBoxWinsAndABlockerStopsTheRay) {
  UiTestScene ui;
  auto* back = ui.AddBox("Back", Vector3(0, 0, 50), Vector3(200, 200, 0)).gameObject().AddComponent<EventLog>();
  // A smaller z is nearer to the camera, so the box at -90 covers the one at 50. The farther box
  // is added first and is larger, yet gets nothing.
  auto* front = ui.AddBox("Front", Vector3(0, 0, -90), Vector3(100, 100, 0)).gameObject().AddComponent<EventLog>();
  ui.Pointer(Phase::Began, UiTestScene::ScreenPoint(0, 0));
  ui.Pointer(Phase::Ended, UiTestScene::ScreenPoint(0, 0));
  EXPECT_TRUE(back->events.empty());
  EXPECT_EQ(front->events, (Events{"press", "release", "click"}));

  // A full-screen box without handlers in front of both takes the touch.
  ui.AddBox("Filter", Vector3(0, 0, -150), Vector3(2000, 2000, 0));
  // Drops the first tap's events, so that an empty log below proves the second tap did not arrive.
  front->events.clear();
  ui.Pointer(Phase::Began, UiTestScene::ScreenPoint(0, 0));
  ui.Pointer(Phase::Ended, UiTestScene::ScreenPoint(0, 0));
  EXPECT_TRUE(front->events.empty());
  EXPECT_TRUE(back->events.empty());
  EXPECT_EQ(engine::WidgetCamera::Raycast(ui.scene, UiTestScene::ScreenPoint(0, 0))->gameObject->name, "Filter");
}

TEST(UICameraTest, InactiveBoxesAndBoxesClippedAwayAreNotHit) {
  UiTestScene ui;
  engine::GameObject& panelObject = ui.Add("Panel", Vector3(0, 0, 0));
  auto* panel = panelObject.AddComponent<engine::WidgetPanel>();
  panel->clipping = engine::UIClipping::Clip;
  // The window is 200 units high at the origin, so the box at y = 300 lies beyond it while the one
  // at the centre stays visible.
  panel->SetClipRect(Vector2(0, 0), Vector2(200, 200));
  ui.AddBox("Inside", Vector3(0, 0, 0), Vector3(50, 50, 0), &panelObject.transform());
  ui.AddBox("Outside", Vector3(0, 300, 0), Vector3(50, 50, 0), &panelObject.transform());
  // Placed under the root and not under the panel, so clipping plays no part and only its inactive
  // state can make it miss.
  engine::TouchBox& hidden = ui.AddBox("Hidden", Vector3(-250, 0, 0), Vector3(50, 50, 0));
  hidden.gameObject().SetActive(false);

  EXPECT_TRUE(engine::WidgetCamera::IsOverUI(ui.scene, UiTestScene::ScreenPoint(0, 0)));
  EXPECT_FALSE(engine::WidgetCamera::IsOverUI(ui.scene, UiTestScene::ScreenPoint(0, 300)));
  EXPECT_FALSE(engine::WidgetCamera::IsOverUI(ui.scene, UiTestScene::ScreenPoint(-250, 0)));
  // Scrolling the clip window over the outside box reveals it.
  panel->clipOffset = Vector2(0, 300);
  EXPECT_TRUE(engine::WidgetCamera::IsOverUI(ui.scene, UiTestScene::ScreenPoint(0, 300)));
}

TEST(UICameraTest, FrameLoopDeliversFedPointerEvents) {
  UiTestScene ui;
  auto* log = ui.AddBox("Button", Vector3(0, 0, 0), Vector3(100, 60, 0)).gameObject().AddComponent<EventLog>();
  ui.Step();
  engine::Input::FeedPointer(PointerEvent{Phase::Began, 0, UiTestScene::ScreenPoint(0, 0)});
  // The fed event is delivered during this step. Checking the log between the two steps shows that
  // the press arrives in its own frame and does not wait for the lift.
  ui.Step();
  EXPECT_EQ(log->events, (Events{"press"}));
  engine::Input::FeedPointer(PointerEvent{Phase::Ended, 0, UiTestScene::ScreenPoint(0, 0)});
  ui.Step();
  EXPECT_EQ(log->events, (Events{"press", "release", "click"}));
}

}  // namespace
