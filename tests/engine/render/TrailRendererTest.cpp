/*
 * Moves an object through real frame steps and checks which trail points are kept and what ribbon
 * is built from them, with no camera or picture involved. Each frame sets the position first and
 * then steps the scene, so the trail sees the new place in that same frame. The expected counts
 * follow from the fixture's settings: a lifetime of 0.5 s is 30 frames of 1/60 s.
 */
#include "engine/render/TrailRenderer.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/host/FrameLoop.h"

namespace {

using namespace engine;

class Trail : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject& object = scene.CreateGameObject("Die");
    trail = object.AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->startWidth = 0.4f;
    trail->endWidth = 0.0f;
    // The tests move by 0.1 or by 0 a frame, clearly above or below this, so a frame either
    // records a point or does not.
    trail->minVertexDistance = 0.05f;
  }

  // Moves the object by `step` along x each frame of 1/60 s.
  void Move(int frames, float step) {
    for (int i = 0; i < frames; ++i) {
      Transform& t = trail->transform();
      t.SetPosition(t.position() + Vector3(step, 0, 0));
      FrameLoop::Step(scene, 1.0f / 60.0f);
    }
  }

  Scene scene;
  TrailRenderer* trail = nullptr;
};

TEST_F(Trail, RecordsTheMovingObjectAndForgetsOldPoints) {
  Move(10, 0.1f);
  ASSERT_EQ(trail->points().size(), 10u);
  EXPECT_NEAR(trail->points().back().position.x, 1.0f, 1e-5f);
  Move(60, 0.1f);  // one second: only the last half second remains
  EXPECT_LE(trail->points().size(), 31u);
  EXPECT_GE(trail->points().size(), 29u);
  // The head is at 70 * 0.1 = 7 and the tail 30 frames behind it, at 7 - 3 = 4. The margins allow
  // for a frame of rounding.
  EXPECT_GT(trail->points().front().position.x, 3.95f);
  EXPECT_LT(trail->points().front().position.x, 4.25f);
}

// After ten still frames the oldest point is about 14 frames old, under the limit of 30, so all
// five remain. Thirty more frames age them all out; a single leftover point is allowed because a
// ribbon segment needs two.
TEST_F(Trail, StandingStillAddsNoPointsAndTheTrailRunsOut) {
  Move(5, 0.1f);
  std::size_t moving = trail->points().size();
  Move(10, 0.0f);
  EXPECT_EQ(trail->points().size(), moving) << "standing still adds no points";
  Move(30, 0.0f);
  EXPECT_LE(trail->points().size(), 1u) << "nothing left to draw";
}

TEST_F(Trail, NotEmittingStopsRecordingAndClearForgets) {
  Move(5, 0.1f);
  trail->emitting = false;
  Move(5, 0.1f);
  // The oldest point is only about nine frames old here, so an unchanged count means that nothing
  // was added, not that gains and losses cancelled out.
  EXPECT_EQ(trail->points().size(), 5u);
  trail->Clear();
  EXPECT_TRUE(trail->points().empty());
}

TEST_F(Trail, RibbonNarrowsAndFadesTowardTheTail) {
  Move(20, 0.1f);
  std::vector<Vector3> positions;
  std::vector<Color> colors;
  trail->BuildRibbon({1.0f, 5.0f, 0.0f}, positions, colors);
  // Each pair of neighbouring points becomes two triangles, six vertices: 20 points give 19 * 6 =
  // 114.
  ASSERT_EQ(positions.size(), (trail->points().size() - 1) * 6);
  ASSERT_EQ(colors.size(), positions.size());
  // First vertices belong to the oldest segment, the last to the head.
  float tailWidth = Vector3::Distance(positions[0], positions[1]);
  float headWidth = Vector3::Distance(positions[positions.size() - 1], positions[positions.size() - 2]);
  EXPECT_GT(headWidth, tailWidth);
  EXPECT_NEAR(headWidth, 0.4f, 0.05f);
  EXPECT_LT(colors.front().a, colors.back().a);
  // The ribbon lies across the view: its width is perpendicular to the line of sight.
  Vector3 across = positions[1] - positions[0];
  // The trail runs along x and the viewpoint lies in the same z = 0 plane, so a width
  // perpendicular to both can only point along z.
  EXPECT_NEAR(across.x, 0.0f, 1e-3f);
}

}  // namespace
