// The platform's busy indicator: a spinner over the whole frame while it runs.
#include "engine/render/ActivityIndicatorDrawer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/device/ActivityIndicator.h"
#include "tests/engine/render/RenderFixture.h"

namespace render_test {
namespace {

// Where the brightest spoke points, seen from the centre, as a unit direction.
Vector2 HeadDirection(const std::vector<SpriteBatch::Vertex>& spokes, Vector2 centre) {
  // The list must not be empty, or the final division is by zero. The exact comparison below works
  // because the maximum is copied from one of these very vertices.
  float brightest = 0.0f;
  for (const auto& vertex : spokes) brightest = std::max(brightest, vertex.color.a);
  Vector2 sum;
  for (const auto& vertex : spokes) {
    if (vertex.color.a == brightest) sum += Vector2(vertex.position.x - centre.x, vertex.position.y - centre.y);
  }
  return sum / sum.magnitude();
}

class ActivityIndicatorDrawerTest : public ::testing::Test {
 protected:
  // The indicator is process-wide state, so a running spinner or a small style would leak into the
  // next test.
  void TearDown() override {
    ActivityIndicator::Stop();
    ActivityIndicator::SetStyle(ActivityIndicator::Style::Large);
  }
};

// Two starts and one stop: running is a flag, not a count.
TEST_F(ActivityIndicatorDrawerTest, NothingIsDrawnWhileStoppedAndOneStopEndsEveryStart) {
  EXPECT_TRUE(ActivityIndicatorDrawer::Spokes(0.0f, 540, 960).empty());
  ActivityIndicator::Start();
  ActivityIndicator::Start();
  // Twelve spokes of six vertices, two triangles each, make 72.
  EXPECT_EQ(ActivityIndicatorDrawer::Spokes(0.0f, 540, 960).size(), 12u * 6u);
  ActivityIndicator::Stop();
  EXPECT_TRUE(ActivityIndicatorDrawer::Spokes(0.0f, 540, 960).empty());
}

TEST_F(ActivityIndicatorDrawerTest, TheBrightSpokeStepsClockwiseEveryTwelfthOfASecond) {
  ActivityIndicator::Start();
  Vector2 centre(270.0f, 480.0f);
  struct Case {
    float seconds;
    Vector2 direction;
  };
  const float half = 0.5f, root = 0.8660254f;
  // Twelve steps a second turn the head 30 degrees each. 0.09 s is 1.08 steps, so step 1: (sin 30,
  // cos 30) = (0.5, 0.866). 0.25 s is step 3, pointing right; 0.75 s is step 9, pointing left; 1 s
  // is step 12, back at the top. The tolerance of 0.2 still tells neighbours apart, as they differ
  // by at least 0.36 in one component.
  for (const Case& c : {Case{0.0f, {0, 1}}, Case{0.09f, {half, root}}, Case{0.25f, {1, 0}}, Case{1.0f, {0, 1}},
                        Case{0.75f, {-1, 0}}}) {
    Vector2 head = HeadDirection(ActivityIndicatorDrawer::Spokes(c.seconds, 540, 960), centre);
    EXPECT_NEAR(head.x, c.direction.x, 0.2f) << "at " << c.seconds << " s";
    EXPECT_NEAR(head.y, c.direction.y, 0.2f) << "at " << c.seconds << " s";
  }
}

TEST_F(ActivityIndicatorDrawerTest, TheSmallStyleIsHalfTheLargeOne) {
  ActivityIndicator::Start();
  // Measures the farthest vertex from (270, 480), the middle of the 540 x 960 frame. The style is
  // read anew on each call, so the large reach has to be taken before the style changes.
  auto reach = [] {
    float farthest = 0.0f;
    for (const auto& v : ActivityIndicatorDrawer::Spokes(0.0f, 540, 960)) {
      farthest = std::max(farthest, Vector2(v.position.x - 270.0f, v.position.y - 480.0f).magnitude());
    }
    return farthest;
  };
  float large = reach();
  ActivityIndicator::SetStyle(ActivityIndicator::Style::Small);
  EXPECT_NEAR(reach(), large * 0.5f, 1.0f);
  EXPECT_LT(reach(), 25.0f) << "a small spinner on a phone-sized screen";
}

class ActivityIndicatorPicture : public RenderFixture {
 protected:
  void TearDown() override { ActivityIndicator::Stop(); }
};

TEST_F(ActivityIndicatorPicture, TheRunningSpinnerIsDrawnOverTheSceneAtTheCentre) {
  // Taken before the start, as proof that the pixel later covered by a spoke shows the plain 0.1
  // grey without the spinner.
  auto plain = Render();
  ASSERT_NE(plain, nullptr);
  ActivityIndicator::SetStyle(ActivityIndicator::Style::Small);
  ActivityIndicator::Start();
  auto busy = Render();
  ASSERT_NE(busy, nullptr);
  Keep(*busy, "activity-indicator");
  // The spoke at twelve o'clock is the bright head at time 0 (scene time has not moved).
  Color spoke = busy->GetPixel(kWidth / 2, kHeight / 2 + 11);
  EXPECT_GT(spoke.r, 0.8f);
  EXPECT_NEAR(plain->GetPixel(kWidth / 2, kHeight / 2 + 11).r, 0.1f, 0.02f);
  EXPECT_NEAR(busy->GetPixel(kWidth / 2, kHeight / 2).r, 0.1f, 0.02f) << "the hub stays open";
  EXPECT_NEAR(busy->GetPixel(10, 10).r, 0.1f, 0.02f);
}

}  // namespace
}  // namespace render_test
