// A body with a sphere guard against static boxes: kept off the boxes of its layers by the
// guard's radius, turned back with the combined bounciness, its spin left alone, and
// nothing more than its own shape against boxes of other layers or with the guard off.
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/SphereGuard.h"

namespace {

using engine::Vector3;

constexpr int kBody = 8;
constexpr int kGuard = 9;
constexpr int kWall = 10;
constexpr int kOther = 11;
constexpr float kRadius = 1.0f;
constexpr float kSpeed = 12.0f;  // 0.1 a step

struct Case {
  const char* name;
  int wallLayer;
  bool guardOn;
  float bounciness;  // the wall's and the guard's
  bool rotatedWall;  // a unit box scaled and turned to stand where the plain one does
  float expectedReach;  // the body's centre, the wall's face at 5
  float tolerance;
  float expectedRebound;  // when the guard meets the wall
};

class SphereGuardTest : public PhysicsFixture, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override { world.gravity = Vector3::zero(); }

  engine::GameObject& Wall(const Case& c) {
    if (!c.rotatedWall) return StaticBox("Wall", {5.5f, 0, 0}, {1, 20, 20}, c.wallLayer);
    engine::GameObject& wall = StaticBox("Wall", {5.5f, 0, 0}, Vector3::one(), c.wallLayer);
    wall.transform().localRotation = engine::Quaternion::Euler(0.0f, 90.0f, 0.0f);
    wall.transform().localScale = {20, 20, 1};
    return wall;
  }

  engine::GameObject& Guarded(const Case& c) {
    engine::GameObject& body = Box("Body", {0, 0, 0});
    body.layer = kBody;
    engine::GameObject& guard = scene.CreateGameObject("Guard", &body.transform());
    guard.layer = kGuard;
    auto* sphere = guard.AddComponent<engine::SphereGuard>();
    sphere->radius = kRadius;
    sphere->layerMask = 1 << kWall;
    sphere->material.bounciness = c.bounciness;
    guard.SetActive(c.guardOn);
    return body;
  }
};

TEST_P(SphereGuardTest, KeepsTheBodyOffTheWallsOfItsLayers) {
  const Case& c = GetParam();
  Wall(c).GetComponent<engine::BoxCollider>()->material.bounciness = c.bounciness;
  engine::GameObject& body = Guarded(c);
  BodyOf(body).angularDrag = 0.0f;
  BodyOf(body).SetVelocity({kSpeed, 0, 0});
  BodyOf(body).SetAngularVelocity({0, 3, 0});
  scene.RunStarts();
  float reach = 0.0f;
  for (int step = 0; step < 120; ++step) {
    Steps(1);
    reach = std::max(reach, body.transform().position().x);
  }
  EXPECT_NEAR(reach, c.expectedReach, c.tolerance);
  if (c.guardOn && c.wallLayer == kWall) {
    EXPECT_NEAR(BodyOf(body).velocity().x, c.expectedRebound, 0.05f * kSpeed);
    EXPECT_NEAR(BodyOf(body).angularVelocity().y, 3.0f, 1e-3f) << "a push through the centre does not turn it";
    EXPECT_NEAR(BodyOf(body).angularVelocity().magnitude(), 3.0f, 1e-3f);
  }
}

// A body lifted through its transform while its guard touches a wall goes where it was put:
// the guard meets the wall from the new place, not from the old one it would move it back to.
TEST_P(SphereGuardTest, AMoveThroughTheTransformBesideAWallIsKept) {
  const Case& c = GetParam();
  Wall(c);
  engine::GameObject& body = Guarded(c);
  body.transform().localPosition = {5.0f - kRadius, 0, 0};
  BodyOf(body).SetVelocity({1, 0, 0});
  scene.RunStarts();
  Steps(1);
  Vector3 lifted = body.transform().position() + Vector3{0, 3, 0};
  body.transform().SetPosition(lifted);
  BodyOf(body).SetVelocity({1, 0, 0});
  Steps(1);
  EXPECT_NEAR(body.transform().position().y, lifted.y, 0.05f);
  EXPECT_LE(body.transform().position().x, lifted.x + 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SphereGuardTest,
    ::testing::Values(Case{"DeadWall", kWall, true, 0.0f, false, 5.0f - kRadius, 0.02f, 0.0f},
                      Case{"BouncyWall", kWall, true, 0.5f, false, 5.0f - kRadius, 0.02f, -0.5f * kSpeed},
                      Case{"TurnedScaledWall", kWall, true, 0.5f, true, 5.0f - kRadius, 0.02f, -0.5f * kSpeed},
                      // The body's own box (half a unit, spinning) meets these walls, the guard does not.
                      Case{"WallOfAnotherLayer", kOther, true, 0.0f, false, 4.5f, 0.1f, 0.0f},
                      Case{"GuardOff", kWall, false, 0.0f, false, 4.5f, 0.1f, 0.0f}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

}  // namespace
