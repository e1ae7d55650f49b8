// The scripted shake: the acceleration has the shake's length for its time, then rest.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/device/Accelerometer.h"
#include "engine/device/Input.h"

namespace {

TEST(Accelerometer, AShakeHasItsLengthForItsTimeAndSwingsSideToSide) {
  // Both classes keep static state, so leftovers of an earlier test are cleared first.
  engine::Accelerometer::Reset();
  engine::Input::Reset();
  constexpr float kDt = 1.0f / 60.0f;
  engine::Accelerometer::Shake(2.5f, 0.3f);
  int frames = 0;
  bool swungLeft = false;
  bool swungRight = false;
  // The loop ends only because BeginFrame uses up the shake's time.
  while (engine::Accelerometer::shaking()) {
    engine::Accelerometer::BeginFrame(kDt);
    engine::Vector3 reading = engine::Input::acceleration();
    EXPECT_NEAR(reading.magnitude(), 2.5f, 1e-4f);
    swungLeft |= reading.x < 0.0f;
    swungRight |= reading.x > 0.0f;
    ++frames;
  }
  // 0.3 s at 60 frames per second is 18 frames; adding up rounded float steps may cross the end
  // one frame sooner or later.
  EXPECT_NEAR(frames, 18, 1);
  EXPECT_TRUE(swungLeft && swungRight);
  engine::Accelerometer::BeginFrame(kDt);
  EXPECT_NEAR(engine::Input::acceleration().magnitude(), 1.0f, 1e-6f) << "at rest after the shake";
  EXPECT_STREQ(engine::Accelerometer::sourceName(), "none");
}

}  // namespace
