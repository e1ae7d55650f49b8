/*
 * Checks the easing curves, the named-argument bag and the tweens that move or scale an object
 * over time. The tween tests build a one-object scene, start a tween through a static call and
 * advance the frame loop in fixed 0.05 s steps. They then compare the transform with hand-computed
 * targets and look at which tween components are left on the object. Run times are mostly a step
 * or more longer than the tween, so the end value has been reached when it is compared.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/host/FrameLoop.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"

namespace {

using engine::EaseType;
using engine::Easing;
using engine::Tween;
using engine::TweenArgs;
using engine::Vector3;

constexpr float kDt = 0.05f;

// The scene is declared before the object because the object reference is initialised from it;
// swapping the two would use an unconstructed scene.
struct TweenScene {
  engine::Scene scene{1};
  engine::GameObject& object = scene.CreateGameObject("Target");
  void Run(float seconds) {
    // The small tolerance stops rounding in the summed t from adding a step: Run(0.2f) takes
    // exactly four steps, at t = 0, 0.05, 0.10 and 0.15.
    for (float t = 0; t < seconds - 1e-4f; t += kDt) engine::FrameLoop::Step(scene, kDt);
  }
};

class Finished : public engine::Component {
 public:
  ENGINE_MESSAGES(Finished)
  int calls = 0;
  void OnMoveDone() { ++calls; }
};

// The string bound here is what a tween's "oncomplete" argument names, so the two spellings must
// agree.
void Finished::BindMessages(engine::MessageTable& table) { table.Bind("OnMoveDone", &Finished::OnMoveDone); }

struct EaseCase {
  const char* name;
  EaseType type;
  // Expected value at t = 0.5. For example, EaseOutQuad gives 1 - 0.5 * 0.5 = 0.75, and
  // EaseOutBack gives 1 - 2.70158 * 0.125 + 1.70158 * 0.25 = 1.0876975.
  float half;
};

class EasingTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EasingTest, StartsAtZeroEndsAtOneAndHasItsShape) {
  const EaseCase& c = GetParam();
  EXPECT_FLOAT_EQ(Easing::Evaluate(c.type, 0.0f), 0.0f);
  EXPECT_NEAR(Easing::Evaluate(c.type, 1.0f), 1.0f, 1e-6f);
  EXPECT_NEAR(Easing::Evaluate(c.type, 0.5f), c.half, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Curves, EasingTest,
                         ::testing::Values(EaseCase{"Linear", EaseType::Linear, 0.5f},
                                           EaseCase{"EaseOutQuad", EaseType::EaseOutQuad, 0.75f},
                                           EaseCase{"EaseInOutQuad", EaseType::EaseInOutQuad, 0.5f},
                                           EaseCase{"EaseInQuad", EaseType::EaseInQuad, 0.25f},
                                           EaseCase{"EaseOutBack", EaseType::EaseOutBack, 1.0876975f}),
                         [](const ::testing::TestParamInfo<EaseCase>& c) { return std::string(c.param.name); });

TEST(EasingCurveTest, EaseOutBackOvershootsAndInOutIsSymmetric) {
  float peak = 0.0f;
  // The curve is sampled at 101 points because the overshoot lies inside the range, while both
  // ends are pinned to 0 and 1.
  for (int i = 0; i <= 100; ++i) peak = std::max(peak, Easing::Evaluate(EaseType::EaseOutBack, static_cast<float>(i) / 100));
  EXPECT_GT(peak, 1.05f);
  // Symmetry about the midpoint means f(t) + f(1 - t) = 1: here 0.125 + 0.875.
  EXPECT_NEAR(Easing::Evaluate(EaseType::EaseInOutQuad, 0.25f) + Easing::Evaluate(EaseType::EaseInOutQuad, 0.75f), 1.0f, 1e-6f);
  EXPECT_EQ(Easing::FromName("easeOutBack"), EaseType::EaseOutBack);
  EXPECT_FALSE(Easing::FromName("bounce").has_value());
}

TEST(TweenArgsTest, ReadsNamedParametersOfEveryKind) {
  // The mix is deliberate: an int, a double, a bool and strings, with "Time" capitalised to show
  // that lookup by "time" ignores case.
  TweenArgs args = TweenArgs::Hash("x", 1, "Time", 0.2, "easetype", "easeOutBack", "islocal", true, "looptype", "pingPong");
  EXPECT_FLOAT_EQ(args.GetFloat("x", 0), 1.0f);
  EXPECT_FLOAT_EQ(args.GetFloat("time", 0), 0.2f);
  EXPECT_FALSE(args.GetFloat("y").has_value());
  EXPECT_EQ(args.GetEase(EaseType::Linear), EaseType::EaseOutBack);
  EXPECT_EQ(args.GetLoop(engine::LoopType::None), engine::LoopType::PingPong);
  EXPECT_TRUE(args.GetBool("islocal", false));
  // A value of the wrong kind falls back.
  EXPECT_FLOAT_EQ(TweenArgs::Hash("x", "far").GetFloat("x", 7), 7.0f);
}

TEST(TweenTest, ScaleToChangesOnlyTheAxesGiven) {
  TweenScene s;
  s.object.transform().localScale = Vector3(0.8f, 0.8f, 0.8f);
  Tween::ScaleTo(s.object, TweenArgs::Hash("x", 1, "y", 1, "time", 0.2f, "easetype", EaseType::EaseOutBack, "islocal", true));
  s.Run(0.1f);
  // Two steps are half of 0.2 s, where the back curve is already past 1, so x is above its start
  // of 0.8.
  EXPECT_GT(s.object.transform().localScale.x, 0.8f);
  s.Run(0.15f);
  // No z was passed, so z keeps 0.8 while x and y land exactly on 1. The finished tween has also
  // removed itself from the object.
  EXPECT_EQ(s.object.transform().localScale, Vector3(1, 1, 0.8f));
  EXPECT_EQ(s.object.GetComponent<Tween>(), nullptr);
}

TEST(TweenTest, MoveToLocalOrWorldAndReportsTheEnd) {
  TweenScene s;
  engine::GameObject& child = s.scene.CreateGameObject("Child", &s.object.transform());
  s.object.transform().localPosition = Vector3(100, 0, 0);
  auto* done = child.AddComponent<Finished>();
  Tween::MoveTo(child, TweenArgs::Hash("x", 5, "time", 0.5f, "islocal", true, "oncomplete", "OnMoveDone"));
  s.Run(0.6f);
  // With islocal the target is relative to the parent at x = 100, so local x becomes 5 and the
  // world position would be 105.
  EXPECT_EQ(child.transform().localPosition, Vector3(5, 0, 0));
  EXPECT_EQ(done->calls, 1);

  Tween::MoveTo(child, TweenArgs::Hash("x", 5, "y", 2, "time", 0.25f));
  s.Run(0.3f);
  EXPECT_EQ(child.transform().position(), Vector3(5, 2, 0));
  // Without islocal the same x = 5 is a world position, and under the parent at 100 that is local
  // 5 - 100 = -95.
  EXPECT_EQ(child.transform().localPosition, Vector3(-95, 2, 0));
}

TEST(TweenTest, PingPongSwingsBackAndForthForever) {
  TweenScene s;
  Tween::MoveTo(s.object, TweenArgs::Hash("x", 10, "time", 0.5f, "islocal", true, "easetype", EaseType::EaseInOutQuad,
                                          "looptype", "pingPong"));
  std::vector<float> xs;
  for (int i = 0; i < 40; ++i) {
    engine::FrameLoop::Step(s.scene, kDt);
    xs.push_back(s.object.transform().localPosition.x);
  }
  // Index 9 is the state after ten steps, 10 * 0.05 = 0.5 s, because a value is pushed after the
  // step.
  EXPECT_NEAR(xs[9], 10.0f, 0.2f);   // 0.5 s: at the far end
  EXPECT_NEAR(xs[19], 0.0f, 0.2f);   // 1.0 s: back home
  EXPECT_NEAR(xs[29], 10.0f, 0.2f);  // and out again
  EXPECT_NE(s.object.GetComponent<Tween>(), nullptr);
}

TEST(TweenTest, ANewTweenOfTheSameKindReplacesTheRunningOne) {
  TweenScene s;
  Tween::MoveTo(s.object, TweenArgs::Hash("x", 10, "time", 1.0f, "islocal", true));
  Tween::ScaleTo(s.object, TweenArgs::Hash("x", 2, "time", 1.0f));
  s.Run(0.2f);
  // This starts while the first move still has 0.8 s to run. Had that one survived, it would still
  // be on the object and would show up in the count below.
  Tween::MoveTo(s.object, TweenArgs::Hash("x", -10, "time", 0.2f, "islocal", true));
  s.Run(0.3f);
  EXPECT_FLOAT_EQ(s.object.transform().localPosition.x, -10.0f);
  auto tweens = s.object.GetComponents<Tween>();
  ASSERT_EQ(tweens.size(), 1u);
  // The second move has ended and removed itself, so the scale tween is the one left, untouched by
  // the change of move.
  EXPECT_EQ(tweens[0]->kind(), Tween::Kind::Scale);
  s.Run(1.0f);
  EXPECT_FLOAT_EQ(s.object.transform().localScale.x, 2.0f);
}

TEST(TweenTest, ZeroTimeJumpsToTheTarget) {
  TweenScene s;
  Tween::ScaleTo(s.object, TweenArgs::Hash("x", 3, "y", 3, "z", 3, "time", 0));
  // No frame is stepped in between, so the jump must happen inside the ScaleTo call itself.
  EXPECT_EQ(s.object.transform().localScale, Vector3(3, 3, 3));
}

}  // namespace
