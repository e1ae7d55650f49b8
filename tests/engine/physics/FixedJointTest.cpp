/*
 * Checks that a fixed joint keeps two bodies at the pose they had when it took hold, and that it
 * lets go when switched off, disabled, broken or left without its partner. Most cases hang a die
 * under a kinematic anchor, so a lost joint shows up as a fall: from rest, half a second of
 * gravity is about 1.23 units, taking the die from 3 to about 1.77.
 */
#include "PhysicsFixture.h"
#include "engine/core/MessageTable.h"
#include "engine/physics/FixedJoint.h"

namespace {

using engine::FixedJoint;
using engine::Vector3;

class FixedJointTest : public PhysicsFixture {
 protected:
  // A die hanging from a pinned anchor by a fixed joint on the anchor.
  struct Hanging {
    engine::GameObject* anchor;
    engine::GameObject* die;
    FixedJoint* joint;
  };
  Hanging HangDie() {
    engine::GameObject& anchor = Box("Anchor", {0, 5, 0}, {0.2f, 0.2f, 0.2f});
    // A kinematic anchor is not moved by gravity or by the die's weight, so the die's height
    // depends on the joint alone.
    BodyOf(anchor).isKinematic = true;
    engine::GameObject& die = Die("Die", {0, 3, 0});
    auto* joint = anchor.AddComponent<FixedJoint>();
    joint->connectedBody = &BodyOf(die);
    return {&anchor, &die, joint};
  }
};

TEST_F(FixedJointTest, HoldsTwoBodiesAtTheirRelativePose) {
  world.gravity = Vector3::zero();
  engine::GameObject& a = Box("A", {0, 0, 0});
  engine::GameObject& b = Box("B", {2, 0, 0}, {1, 1, 1}, 3.0f);
  a.AddComponent<FixedJoint>()->connectedBody = &BodyOf(b);
  Steps(1);
  // The push on one body and the spin on the other both work against the joint. The momentum is 3
  // * 6 = 18 over a total mass of 4, so the pair drifts at 4.5 and its centre is near z = 9 after
  // two seconds.
  BodyOf(b).SetVelocity({0, 0, 6});
  BodyOf(a).AddTorque({0, 2, 0}, engine::ForceKind::VelocityChange);
  for (int i = 0; i < 240; ++i) {
    Steps(1);
    // Checked after every step, since a joint that stretches and recovers would pass a check made
    // at the end.
    ASSERT_NEAR(Vector3::Distance(a.transform().position(), b.transform().position()), 2.0f, 0.02f) << "step " << i;
  }
  float angle = engine::Quaternion::Angle(a.transform().rotation(), b.transform().rotation());
  EXPECT_LT(angle, 1.0f);
  EXPECT_GT(b.transform().position().z, 5.0f);  // the pair moved together
}

TEST_F(FixedJointTest, ReleasesWhenItsObjectIsSwitchedOffAndHoldsAgainWhenBackOn) {
  Hanging hanging = HangDie();
  Seconds(1.0f);
  EXPECT_TRUE(hanging.joint->isEngaged());
  EXPECT_NEAR(hanging.die->transform().position().y, 3.0f, 0.02f);

  hanging.anchor->SetActive(false);
  EXPECT_FALSE(hanging.joint->isEngaged());
  Seconds(0.5f);
  float fallen = hanging.die->transform().position().y;
  EXPECT_LT(fallen, 2.0f);

  // Back on: it holds the die where it is now.
  hanging.anchor->SetActive(true);
  // One step is run before the joint is expected to hold again. The height read next is the new
  // rest pose, not the original 3.
  Steps(1);
  EXPECT_TRUE(hanging.joint->isEngaged());
  float caught = hanging.die->transform().position().y;
  Seconds(1.0f);
  EXPECT_NEAR(hanging.die->transform().position().y, caught, 0.05f);
}

TEST_F(FixedJointTest, DisabledComponentReleasesToo) {
  Hanging hanging = HangDie();
  Seconds(0.5f);
  hanging.joint->SetEnabled(false);
  Seconds(0.5f);
  EXPECT_LT(hanging.die->transform().position().y, 2.0f);
}

TEST_F(FixedJointTest, DestroyingTheConnectedBodyLeavesNoDanglingConstraint) {
  Hanging hanging = HangDie();
  Seconds(0.5f);
  // The joint outlives its partner: it disengages at once and its reference reads as null.
  scene.DestroyImmediate(hanging.die);
  EXPECT_FALSE(hanging.joint->isEngaged());
  EXPECT_EQ(hanging.joint->connectedBody.get(), nullptr);
  Seconds(0.5f);
  // Now held to the world itself.
  engine::Vector3 before = hanging.anchor->transform().position();
  // The anchor can now fall. Unheld it would drop about 1.23 in this half second, far beyond the
  // tolerance of 0.02.
  BodyOf(*hanging.anchor).isKinematic = false;
  Seconds(0.5f);
  ExpectNear(hanging.anchor->transform().position(), before, 0.02f);
}

class BreakListener : public engine::Component {
 public:
  ENGINE_MESSAGES(BreakListener)
  float force = 0;
  void OnJointBreak(float breakForce) { force = breakForce; }
};

// The message is matched by this name. ENGINE_MESSAGES supplies the declaration that this
// definition belongs to.
void BreakListener::BindMessages(engine::MessageTable& table) {
  table.Bind("OnJointBreak", &BreakListener::OnJointBreak);
}

TEST_F(FixedJointTest, BreaksPastItsBreakForceAndSaysSo) {
  Hanging hanging = HangDie();
  auto* listener = hanging.anchor->AddComponent<BreakListener>();
  hanging.joint->breakForce = 50.0f;  // the die weighs 98
  Seconds(0.5f);
  // The listener gets the joint's limit of 50, not the load of about 98 that broke it.
  EXPECT_EQ(listener->force, 50.0f);
  // Breaking removes the component, so it is looked up afresh and hanging.joint is not used again.
  EXPECT_EQ(hanging.anchor->GetComponent<FixedJoint>(), nullptr);
  EXPECT_LT(hanging.die->transform().position().y, 2.5f);
}

}  // namespace
