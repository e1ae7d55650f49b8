/*
 * Drives the scroll view, slider and text list with simulated pointer events and frame steps.
 * Dragging moves the list object itself while its clip rectangle shifts the opposite way, so the
 * window stays still on the screen. After release, momentum, springing back and centring play out
 * over frames, which is why those tests run hundreds of steps before checking the resting place.
 * The slider and text list tests check values derived from widget sizes and line heights.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/ScrollDragArea.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/WidgetPanel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SliderWidget.h"
#include "engine/ui/TextList.h"
#include "engine/ui/Widget.h"
#include "tests/engine/ui/UiTestScene.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using Phase = engine::PointerEvent::Phase;

// A vertical list of ten 100-high items in a window 300 high, centred on the screen.
struct ListScene : UiTestScene {
  engine::GameObject* list = nullptr;
  engine::ScrollView* view = nullptr;
  engine::WidgetPanel* panel = nullptr;

  ListScene() {
    list = &Add("List", Vector3(0, 0, 0));
    panel = list->AddComponent<engine::WidgetPanel>();
    panel->clipping = engine::UIClipping::Clip;
    panel->SetClipRect(Vector2(0, 0), Vector2(400, 300));
    view = list->AddComponent<engine::ScrollView>();
    for (int i = 0; i < 10; ++i) {
      // Item 0 is centred at y = 100 and covers 50 to 150, so its top meets the window's top. The
      // ten items reach down to -850, which leaves 1000 - 300 = 700 units to scroll.
      engine::GameObject& item = Add(("Item" + std::to_string(i)).c_str(), Vector3(0, 100 - 100.0f * static_cast<float>(i), 0),
                                     &list->transform());
      item.AddComponent<engine::Widget>()->SetDimensions(380, 100);
      item.AddComponent<engine::TouchBox>()->size = Vector3(380, 100, 0);
      item.AddComponent<engine::ScrollDragArea>();
    }
  }
  float Scrolled() const { return list->transform().localPosition.y; }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) Step();
  }
  // Moves the pointer from the screen centre by dy in equal parts. A frame passes after each move
  // so the view can measure a speed, and none passes after the release, so the caller sees the
  // state at letting go.
  void DragBy(float dy, int steps) {
    Vector2 at = ScreenPoint(0, 0);
    Pointer(Phase::Began, at);
    for (int i = 0; i < steps; ++i) {
      at.y += dy / static_cast<float>(steps);
      Pointer(Phase::Moved, at);
      Step();
    }
    Pointer(Phase::Ended, at);
  }
};

TEST(UIScrollViewTest, DragMovesTheContentWhileTheWindowStays) {
  ListScene s;
  s.Pointer(Phase::Began, UiTestScene::ScreenPoint(0, 0));
  s.Pointer(Phase::Moved, UiTestScene::ScreenPoint(0, 15));
  s.Pointer(Phase::Moved, UiTestScene::ScreenPoint(0, 115));
  EXPECT_TRUE(s.view->isDragging());
  // The full 115 counts, including the first 15, so the content stays under the finger.
  EXPECT_NEAR(s.Scrolled(), 115.0f, 1e-3f);
  // The clip rectangle is in the list's own space: with the list 115 higher, its centre must be
  // 115 lower to stay at the screen's centre.
  EXPECT_NEAR(s.panel->clipRect().center().y, -115.0f, 1e-3f);  // the window, in the list's units
  EXPECT_FLOAT_EQ(s.list->transform().localPosition.x, 0.0f);    // vertical only
  // What shows in the window now is item 2 (at 100 - 200 + 115).
  auto hit = engine::WidgetCamera::Raycast(s.scene, UiTestScene::ScreenPoint(0, 0));
  ASSERT_TRUE(hit.has_value());
  // Item 2 is now centred at y = 15 and covers -35 to 65, which includes the touched point at 0.
  EXPECT_EQ(hit->gameObject->name, "Item2");
  s.Pointer(Phase::Ended, UiTestScene::ScreenPoint(0, 115));
}

TEST(UIScrollViewTest, LettingGoKeepsMomentumThatFades) {
  ListScene s;
  s.DragBy(120, 4);
  float released = s.Scrolled();
  // The drag covers 30 units per frame, so the speed at release is far above this bound.
  EXPECT_GT(s.view->velocity().y, 100.0f);
  s.Run(5);
  float coasting = s.Scrolled();
  EXPECT_GT(coasting, released);
  s.Run(240);
  // The speed must become exactly zero and not just tiny, so the list really comes to rest.
  EXPECT_EQ(s.view->velocity(), Vector3::zero());
  float rest = s.Scrolled();
  s.Run(10);
  EXPECT_FLOAT_EQ(s.Scrolled(), rest);
  EXPECT_LE(rest, 700.0f + 1e-3f);  // never past the end of the list
}

TEST(UIScrollViewTest, PulledPastTheTopItSpringsBackAndResetReturnsToTheStart) {
  ListScene s;
  s.view->ResetPosition();
  EXPECT_NEAR(s.Scrolled(), 0.0f, 1e-3f);  // item 0's top (150) is at the window's top
  s.DragBy(-200, 4);                        // down: past the top edge
  EXPECT_LT(s.Scrolled(), -50.0f);
  s.Run(240);
  EXPECT_NEAR(s.Scrolled(), 0.0f, 1e-3f);

  s.view->MoveRelative(Vector3(0, 400, 0));
  s.view->ResetPosition();
  EXPECT_NEAR(s.Scrolled(), 0.0f, 1e-3f);
  // Resetting has to bring back the clip rectangle along with the list, or the window would end up
  // displaced.
  EXPECT_NEAR(s.panel->clipRect().center().y, 0.0f, 1e-3f);
}

TEST(UIScrollViewTest, SnapToCenterBringsTheNearestItemToTheMiddle) {
  ListScene s;
  s.view->snapToCenter = true;
  std::vector<std::string> centred;
  s.view->onCenter.push_back([&](engine::Transform& item) { centred.push_back(item.gameObject().name); });
  s.DragBy(240, 6);
  s.Run(300);
  // Passing other items on the way must not report them; only the final choice is announced, once.
  ASSERT_EQ(centred.size(), 1u);
  engine::Transform* item = s.list->transform().Find(centred[0]);
  // Where momentum ends is not fixed, so the test follows whichever item was reported. With the
  // list at 300, for example, Item4 at -300 would be in the middle.
  float onScreen = s.list->transform().localPosition.y + item->localPosition.y;
  EXPECT_NEAR(onScreen, 0.0f, 1e-3f);
}

TEST(UISliderTest, PressAndDragSetTheValueAndReportChanges) {
  UiTestScene ui;
  engine::GameObject& object = ui.Add("Slider", Vector3(0, 0, 0));
  auto* track = object.AddComponent<engine::Widget>();
  track->SetDimensions(400, 40);
  object.AddComponent<engine::TouchBox>()->size = Vector3(400, 40, 0);
  auto* fill = ui.Add("Fill", Vector3(-200, 0, 0), &object.transform()).AddComponent<engine::Widget>();
  // The left pivot at x = -200 keeps the fill's left edge in place while its width follows the
  // value.
  fill->pivot = engine::Pivot::Left;
  fill->SetDimensions(400, 40);
  engine::GameObject& thumb = ui.Add("Thumb", Vector3(0, 0, -1), &object.transform());
  auto* slider = object.AddComponent<engine::SliderWidget>();
  slider->background = track;
  slider->foreground = fill;
  slider->thumb = &thumb;
  std::vector<float> changes;
  slider->onChange.push_back([&](float v) { changes.push_back(v); });
  ui.Step();

  ui.Pointer(Phase::Began, UiTestScene::ScreenPoint(100, 0));
  // The track runs from -200 to 200, so x = 100 is (100 + 200) / 400 = 0.75.
  EXPECT_NEAR(slider->value(), 0.75f, 1e-3f);
  ui.Pointer(Phase::Moved, UiTestScene::ScreenPoint(-100, 10));
  EXPECT_NEAR(slider->value(), 0.25f, 1e-3f);
  ui.Pointer(Phase::Moved, UiTestScene::ScreenPoint(-900, 10));
  // Far outside the track the value is clamped to 0 while the drag goes on.
  EXPECT_FLOAT_EQ(slider->value(), 0.0f);
  ui.Pointer(Phase::Ended, UiTestScene::ScreenPoint(-900, 10));
  EXPECT_NEAR(fill->width, 0.0f, 1e-3f);
  EXPECT_NEAR(thumb.transform().localPosition.x, -200.0f, 1e-3f);
  // One change per new value: 0.75, 0.25 and 0. The release at the same point adds none.
  ASSERT_EQ(changes.size(), 3u);

  slider->numberOfSteps = 5;
  slider->SetValue(0.6f);
  // Five steps give the stops 0, 0.25, 0.5, 0.75 and 1, and 0.6 is nearest to 0.5.
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  EXPECT_NEAR(thumb.transform().localPosition.x, 0.0f, 1e-3f);
  EXPECT_FLOAT_EQ(thumb.transform().localPosition.z, -1.0f);
  slider->SetValue(0.55f);  // the same stop: no change reported
  EXPECT_EQ(changes.size(), 4u);
}

TEST(UITextListTest, ShowsTheNewestLinesAndScrollsBack) {
  UiTestScene ui;
  auto* label = ui.Add("Log", Vector3(0, 0, 0)).AddComponent<engine::LabelWidget>();
  label->fontSize = 20;
  // Wide enough that no line wraps, so one paragraph takes exactly one visible line.
  label->width = 2000;
  auto* list = label->gameObject().AddComponent<engine::TextList>();
  list->textLabel = label;
  list->paragraphHistory = 4;
  // Only whole lines count, so room for 3.5 lines shows three.
  list->height = 3.5f * engine::Font::Default()->LineHeight(20);
  for (int i = 1; i <= 6; ++i) list->Add("line " + std::to_string(i));
  EXPECT_EQ(list->paragraphs().size(), 4u);  // the oldest were dropped
  EXPECT_EQ(list->visibleLines(), 3);
  EXPECT_EQ(label->text(), "line 4\nline 5\nline 6");
  list->Scroll(5);
  // Four kept lines minus three visible ones leave a single step back, so a request for 5 is cut
  // to 1.
  EXPECT_EQ(list->scrollOffset(), 1);
  EXPECT_EQ(label->text(), "line 3\nline 4\nline 5");
  list->Clear();
  EXPECT_EQ(label->text(), "");
}

}  // namespace
