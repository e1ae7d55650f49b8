/*
 * Checks the widget tweens for alpha, position and scale, which are started by a static Begin with
 * a duration and a target value. Begin returns the component, so style, easing and callbacks are
 * set on it afterwards, before the first step. A step lasts 1/60 s, so 30 steps make up a 0.5 s
 * run.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/AlphaTween.h"
#include "engine/ui/PositionTween.h"
#include "engine/ui/ScaleTween.h"
#include "engine/ui/WidgetPanel.h"
#include "engine/ui/Widget.h"
#include "tests/engine/ui/UiTestScene.h"

namespace {

using engine::Vector3;

TEST(UITweenerTest, AlphaFadesTheWidgetAndReportsTheEnd) {
  UiTestScene ui;
  auto* widget = ui.Add("Popup", Vector3(0, 0, 0)).AddComponent<engine::Widget>();
  engine::AlphaTween* fade = engine::AlphaTween::Begin(widget->gameObject(), 0.5f, 0.0f);
  int finished = 0;
  fade->onFinished.push_back([&] { ++finished; });
  for (int i = 0; i < 15; ++i) ui.Step();
  EXPECT_NEAR(widget->alpha, 0.5f, 0.02f);  // linear by default, halfway
  // These bring the total to 45 steps, well past the 30 needed, so a callback fired again after
  // the end would show in the count.
  for (int i = 0; i < 30; ++i) ui.Step();
  EXPECT_FLOAT_EQ(widget->alpha, 0.0f);
  EXPECT_EQ(finished, 1);
  // The finished tween is switched off but stays on the object, so the pointer can still be used.
  EXPECT_FALSE(fade->enabled());
}

TEST(UITweenerTest, AlphaOnAPanelWithoutAWidget) {
  UiTestScene ui;
  auto* panel = ui.Add("Screen", Vector3(0, 0, 0)).AddComponent<engine::WidgetPanel>();
  engine::AlphaTween::Begin(panel->gameObject(), 0.0f, 0.25f);
  // A zero duration applies the target inside Begin; no step is run here.
  EXPECT_FLOAT_EQ(panel->alpha, 0.25f);
}

TEST(UITweenerTest, PingPongPositionRunsBackAndForth) {
  UiTestScene ui;
  engine::GameObject& arrow = ui.Add("Arrow", Vector3(0, 0, 0));
  auto* move = engine::PositionTween::Begin(arrow, 0.5f, Vector3(40, 0, 0));
  move->style = engine::PropertyTween::Style::PingPong;
  move->method = engine::EaseType::EaseInOutQuad;
  float far = 0.0f;
  for (int i = 0; i < 30; ++i) {
    ui.Step();
    far = std::max(far, arrow.transform().localPosition.x);
  }
  // The easing is flat near its ends, so a frame of timing error shifts the position far less than
  // the 0.5 allowed.
  EXPECT_NEAR(far, 40.0f, 0.5f);
  EXPECT_NEAR(arrow.transform().localPosition.x, 40.0f, 0.5f);  // at 0.5 s: the far end
  for (int i = 0; i < 30; ++i) ui.Step();
  EXPECT_NEAR(arrow.transform().localPosition.x, 0.0f, 0.5f);  // and back
  EXPECT_TRUE(move->enabled());
}

TEST(UITweenerTest, BeginAgainRestartsFromWhereTheObjectIs) {
  UiTestScene ui;
  engine::GameObject& button = ui.Add("Button", Vector3(0, 0, 0));
  engine::ScaleTween::Begin(button, 0.2f, Vector3(0.9f, 0.9f, 0.9f));
  for (int i = 0; i < 6; ++i) ui.Step();
  Vector3 midway = button.transform().localScale;
  engine::ScaleTween* back = engine::ScaleTween::Begin(button, 0.2f, Vector3::one());
  // Six steps are 0.1 s, halfway to 0.9. The second Begin must start from that scale, or the
  // button would visibly jump.
  EXPECT_EQ(back->from, midway);
  // The 0.2 s run needs twelve steps; one more absorbs rounding in the summed time.
  for (int i = 0; i < 13; ++i) ui.Step();
  EXPECT_EQ(button.transform().localScale, Vector3::one());
  // Beginning again leaves a single tween, so no older one is left to pull the scale towards 0.9.
  EXPECT_EQ(button.GetComponents<engine::ScaleTween>().size(), 1u);
}

}  // namespace
