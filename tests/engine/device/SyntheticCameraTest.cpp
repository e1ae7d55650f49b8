// The synthetic camera's pictures, measured the way the motion sensor measures them: the
// share of pixels whose brightest channel changed by more than 16 levels between two
// consecutive frames at 60 frames a second.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/device/SyntheticCamera.h"

namespace {

using engine::Color32;
using engine::SyntheticCamera;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kSide = 64;

// Both pictures must have the same size and at least one pixel: after is indexed by before's
// length, and that length is the divisor.
float ChangedShare(const std::vector<Color32>& before, const std::vector<Color32>& after) {
  int changed = 0;
  for (std::size_t i = 0; i < before.size(); ++i) {
    int a = std::max({before[i].r, before[i].g, before[i].b});
    int b = std::max({after[i].r, after[i].g, after[i].b});
    // A difference of exactly 16 does not count. The comparison adds 0 or 1.
    changed += std::abs(a - b) > 16;
  }
  return static_cast<float>(changed) / static_cast<float>(before.size());
}

// The share of every frame over `seconds`, compared with the frame before.
std::vector<float> Shares(SyntheticCamera& camera, float seconds) {
  std::vector<Color32> last;
  std::vector<Color32> now;
  // Drawn before the first Advance, so the first share compares frame 1 with the starting picture.
  camera.Draw(last, kSide, kSide);
  std::vector<float> shares;
  for (float t = 0.0f; t < seconds; t += kDt) {
    camera.Advance(kDt);
    camera.Draw(now, kSide, kSide);
    shares.push_back(ChangedShare(last, now));
    // Keeps the new picture for the next comparison without copying; the older buffer is drawn
    // over in the next round.
    last.swap(now);
  }
  return shares;
}

TEST(SyntheticCamera, TheStillPictureChangesOnlyByItsSensorNoise) {
  SyntheticCamera camera(SyntheticCamera::Pattern::Still);
  // About 3600 frames, so the limit holds for the worst frame of a whole minute.
  std::vector<float> shares = Shares(camera, 60.0f);
  float largest = *std::max_element(shares.begin(), shares.end());
  EXPECT_GT(largest, 0.0f) << "a few pixels flicker";
  EXPECT_LT(largest, 0.02f);
  EXPECT_FALSE(camera.HandInView());
}

TEST(SyntheticCamera, AHandPassesInHalfASecondAndItsEdgesChangeAQuarterOfThePicture) {
  SyntheticCamera camera(SyntheticCamera::Pattern::Still);
  camera.PassHand();
  std::vector<float> shares = Shares(camera, 0.6f);
  EXPECT_FALSE(camera.HandInView()) << "gone after half a second";
  int sweeping = static_cast<int>(std::count_if(shares.begin(), shares.end(), [](float share) { return share > 0.25f; }));
  EXPECT_GE(sweeping, 4) << "the hand's edge sweeps in and out over a few frames each";
  // Entries 6 to 19 cover about 0.12 s to 0.33 s, after the hand has come in and before it leaves.
  EXPECT_LT(*std::max_element(shares.begin() + 6, shares.begin() + 20), 0.02f) << "a hand held still changes nothing";
}

TEST(SyntheticCamera, TheWaveSendsAHandEveryThreeSeconds) {
  SyntheticCamera camera(SyntheticCamera::Pattern::Wave);
  std::vector<bool> inView;
  for (float t = 0.0f; t < 10.0f; t += kDt) {
    camera.Advance(kDt);
    inView.push_back(camera.HandInView());
  }
  int passes = 0;
  // Counts changes from out of view to in view, so a hand seen for many frames is one pass.
  for (std::size_t i = 1; i < inView.size(); ++i) passes += inView[i] && !inView[i - 1];
  EXPECT_EQ(passes, 3);  // at 3, 6 and 9 s
  EXPECT_FALSE(inView[static_cast<std::size_t>(2.9f / kDt)]);
  // Entry i holds the state after i + 1 steps, so this looks about 0.2 s into the first pass.
  EXPECT_TRUE(inView[static_cast<std::size_t>(3.2f / kDt)]);
}

}  // namespace
