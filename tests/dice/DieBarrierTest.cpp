// The spin-and-barrier task of a thrown die: the spin impulse goes on every frame for 0.1 to
// 0.3 s, about a fresh axis every four frames, the barrier goes off 1.2 s after the spin
// ends, and a second throw before that does not keep the first throw's task from switching
// the barrier off on its own time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "app/DicePrefabs.h"
#include "catalog/DiceResourceData.h"
#include "catalog/DiceResourceManager.h"
#include "dice/Die.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/host/FrameLoop.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
const engine::Vector3 kSpin{0.0f, 2.0f, 0.0f};

class DieBarrierTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    engine::PhysicsWorld::Install(scene);
    ASSERT_EQ(RegisterDicePrefabs(DicePrefabOptions{}), 6) << "the baked models are missing: build dice_assets";
    manager = scene.CreateGameObject("DiceResourceManager").AddComponent<DiceResourceManager>();
    die = manager->InstacitateDice({DiceResourceData::TYPE::d6, DiceResourceData::MAT_TYPE::normal,
                                    DiceResourceData::COLOR::white, DiceResourceData::FONT_TYPE::dots});
    body = die->gameObject().GetComponent<engine::Rigidbody>();
    body->useGravity = false;
    body->angularDrag = 0.0f;
    body->maxAngularVelocity = 1e6f;
    barrier = &scene.CreateGameObject("Barrier");
  }

  // The throw as DiceData does it: the barrier on, then the task.
  void Throw() {
    barrier->SetActive(true);
    die->RollStart(barrier, kSpin);
  }

  float Time() const { return scene.time().time(); }
  void Step() { engine::FrameLoop::Step(scene, kDt); }

  engine::Scene scene{static_cast<std::uint32_t>(GetParam())};
  DiceResourceManager* manager = nullptr;
  Die* die = nullptr;
  engine::Rigidbody* body = nullptr;
  engine::GameObject* barrier = nullptr;
};

TEST_P(DieBarrierTest, SpinsForATenthToThreeTenthsThenTheBarrierGoesOffAfterOnePointTwoSeconds) {
  float thrown = Time();
  Throw();
  float lastSpin = 0.0f;
  engine::Vector3 spin = body->angularVelocity();
  EXPECT_GT(spin.magnitude(), 0.0f) << "the first impulse comes at once";
  std::optional<float> barrierOff;
  for (int frame = 0; frame < 150 && !barrierOff; ++frame) {
    Step();
    engine::Vector3 now = body->angularVelocity();
    if ((now - spin).magnitude() > 1.0f) lastSpin = Time() - thrown;
    spin = now;
    if (!barrier->activeSelf()) barrierOff = Time() - thrown;
  }
  EXPECT_GE(lastSpin, 0.1f - kDt);
  EXPECT_LE(lastSpin, 0.3f);
  ASSERT_TRUE(barrierOff);
  EXPECT_NEAR(*barrierOff, lastSpin + kDt + 1.2f, 2.0f * kDt);
}

// A spin about one axis brings the face the die rested on round again; the impulses of a
// throw turn about a new axis every four frames.
TEST_P(DieBarrierTest, TheSpinTurnsAboutAFreshAxisEveryFourFrames) {
  std::vector<engine::Vector3> impulses;
  engine::Vector3 before = body->angularVelocity();
  Throw();
  for (int frame = 0; frame < 30; ++frame) {
    engine::Vector3 after = body->angularVelocity();
    if ((after - before).magnitude() > 1.0f) impulses.push_back((after - before).normalized());
    before = after;
    Step();
  }
  ASSERT_GE(impulses.size(), 6u);
  for (std::size_t i = 1; i < impulses.size(); ++i) {
    float turn = std::acos(std::clamp(engine::Vector3::Dot(impulses[i - 1], impulses[i]), -1.0f, 1.0f));
    if (i % 4 == 0) {
      EXPECT_GT(turn, 0.05f) << "impulse " << i << " starts a new axis";
    } else {
      EXPECT_LT(turn, 0.05f) << "impulse " << i << " keeps its axis";
    }
  }
}

TEST_P(DieBarrierTest, AnEarlierThrowStillSwitchesTheBarrierOffOnItsOwnTime) {
  float thrown = Time();
  Throw();
  for (int frame = 0; frame < 30; ++frame) Step();  // half a second: the first task waits
  ASSERT_TRUE(barrier->activeSelf());
  Throw();
  std::optional<float> firstOff;
  for (int frame = 0; frame < 150 && !firstOff; ++frame) {
    Step();
    if (!barrier->activeSelf()) firstOff = Time() - thrown;
  }
  ASSERT_TRUE(firstOff);
  EXPECT_LE(*firstOff, 0.3f + 1.2f + 2.0f * kDt) << "the first throw's 1.2 s, not the second's";
  barrier->SetActive(true);  // what the second throw's own task switches off later
  std::optional<float> secondOff;
  for (int frame = 0; frame < 150 && !secondOff; ++frame) {
    Step();
    if (!barrier->activeSelf()) secondOff = Time() - thrown;
  }
  ASSERT_TRUE(secondOff);
  EXPECT_GE(*secondOff, 0.5f + 0.1f + 1.2f - kDt);
  EXPECT_LE(*secondOff, 0.5f + 0.3f + 1.2f + 2.0f * kDt);
}

INSTANTIATE_TEST_SUITE_P(Seeds, DieBarrierTest, ::testing::Values(1, 2, 3, 4),
                         [](const ::testing::TestParamInfo<int>& seed) { return "Seed" + std::to_string(seed.param); });

}  // namespace
