/*
 * Runs rigid body scenarios in a physics scene and checks the outcome against closed-form
 * mechanics. A typical test places bodies through the fixture's helpers, sets velocities or
 * applies forces, advances the world by fixed steps and then reads back both the body and its
 * object's transform. The numbers assume a step of 1/120 s and gravity of 9.81, and tests that
 * compare exact velocities set gravity to zero first. Some changes show at once, such as impulses,
 * while others, such as continuous forces and edited transforms, need a step before they can be
 * read. Resting shapes and fast bodies are table-driven, so a new case is one more row whose text
 * selects how the body is built.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/core/Quaternion.h"
#include "tests/TestNames.h"

namespace {

using engine::ForceKind;
using engine::Quaternion;
using engine::RigidbodyConstraints;
using engine::Vector3;

// Adds nothing to the fixture; its name becomes the suite name of the plain tests below and the
// base of the two parameterized suites.
class RigidbodyTest : public PhysicsFixture {};

struct RestCase {
  const char* shape;
  // World y of the object's centre once it lies on the floor at y = 0, so it equals the distance
  // from the centre to the face or surface it lands on.
  float expectedHeight;
};

class RestOnPlane : public RigidbodyTest, public ::testing::WithParamInterface<RestCase> {};

// Each shape falls from y = 3 and gets four seconds to land and settle. The checks cover height,
// sideways drift, remaining speed, and agreement between the body's position and the transform's.
TEST_P(RestOnPlane, ComesToRestOnTheFloorAtItsHalfHeight) {
  Floor();
  // Held as std::string so that the == tests below compare text and not pointers.
  std::string shape = GetParam().shape;
  engine::GameObject* dropped = nullptr;
  if (shape == "box") dropped = &Box("Box", {0, 3, 0}, {1, 1, 1});
  if (shape == "tall box") dropped = &Box("Box", {0, 3, 0}, {0.5f, 2, 0.5f});
  if (shape == "hull") dropped = &Die("Die", {0, 3, 0});
  if (shape == "scaled hull") {
    dropped = &Die("Die", {0, 3, 0}, 1.0f);
    // Doubling a die of side 1 gives side 2 and a rest height of 1.0. If the collider ignored the
    // scale, the centre would end at 0.5 and the height check would fail.
    dropped->transform().localScale = {2, 2, 2};
  }
  if (shape == "octahedron" || shape == "turned cube") {
    // Not box-shaped: collides as a general convex hull.
    std::vector<Vector3> points;
    if (shape == "octahedron") {
      // The faces of this octahedron lie 1/sqrt(3) = 0.57735 from its centre, which is the
      // expected rest height when it lies on a face.
      points = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    } else {
      // The turn is baked into the points, so the cube is not aligned with the object's own axes.
      // It is a turn about the vertical, so the half height stays 1.6 / 2 = 0.8.
      Quaternion turn = Quaternion::Euler(0, 30, 0);
      for (Vector3 corner : CubePoints(1.6f)) points.push_back(turn * corner);
    }
    dropped = &scene.CreateGameObject("Hull");
    dropped->transform().localPosition = {0, 3, 0};
    if (shape == "octahedron") {
      // Face down, so it lands flat.
      dropped->transform().localRotation = Quaternion::FromToRotation(Vector3(1, 1, 1).normalized(), Vector3::down());
    }
    dropped->AddComponent<engine::MeshCollider>()->SetConvexPoints(points);
    dropped->AddComponent<engine::Rigidbody>()->angularDrag = 1.0f;
  }
  if (shape == "sphere") {
    dropped = &scene.CreateGameObject("Ball");
    dropped->transform().localPosition = {0, 3, 0};
    dropped->AddComponent<engine::SphereCollider>()->radius = 0.25f;
    dropped->AddComponent<engine::Rigidbody>()->angularDrag = 5.0f;
  }
  // A shape name that matches no branch leaves the pointer null; stopping here reports that
  // instead of dereferencing it below.
  ASSERT_NE(dropped, nullptr);
  Seconds(4.0f);
  engine::Rigidbody& body = BodyOf(*dropped);
  EXPECT_NEAR(dropped->transform().position().y, GetParam().expectedHeight, 0.01f);
  EXPECT_NEAR(dropped->transform().position().x, 0.0f, 0.05f);
  EXPECT_LT(body.velocity().magnitude(), 0.05f);
  EXPECT_NEAR(body.position().y, dropped->transform().position().y, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, RestOnPlane,
                         ::testing::Values(RestCase{"box", 0.5f}, RestCase{"tall box", 1.0f}, RestCase{"hull", 0.8f},
                                           RestCase{"scaled hull", 1.0f}, RestCase{"sphere", 0.25f},
                                           RestCase{"octahedron", 0.57735f}, RestCase{"turned cube", 0.8f}),
                         [](const auto& param) {
                           // Test names may not contain spaces, so "tall box" becomes "tall_box".
                           std::string name = param.param.shape;
                           for (char& c : name) c = c == ' ' ? '_' : c;
                           return name;
                         });

struct TunnelCase {
  float speed;
  // "ball" selects the sphere; any other text builds the die.
  const char* body;
};

class FastBodyAndThinWall : public RigidbodyTest, public ::testing::WithParamInterface<TunnelCase> {};

// The wall is only 0.05 thick, while a body at speed 10 covers 0.083 per step and one at 5000
// covers about 42. Testing overlap only at the end of each step could therefore miss the wall
// altogether. Gravity is off so that the path stays straight along x.
TEST_P(FastBodyAndThinWall, NeverPassesThrough) {
  world.gravity = Vector3::zero();
  StaticBox("Wall", {5, 0, 0}, {0.05f, 10, 10});
  engine::GameObject* bullet = nullptr;
  if (std::string(GetParam().body) == "ball") {
    bullet = &scene.CreateGameObject("Ball");
    bullet->AddComponent<engine::SphereCollider>()->radius = 0.1f;
    bullet->AddComponent<engine::Rigidbody>();
  } else {
    bullet = &Die("Die", Vector3::zero(), 0.3f, 1.0f);
  }
  BodyOf(*bullet).SetVelocity({GetParam().speed, 0, 0});
  // One simulated second is enough for the slowest case: at speed 10 the ball reaches the wall
  // after about half a second. Checking after every step names the first step that fails.
  for (int i = 0; i < 120; ++i) {
    Steps(1);
    ASSERT_LT(bullet->transform().position().x, 5.0f) << "passed the wall at step " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Speeds, FastBodyAndThinWall,
                         ::testing::Values(TunnelCase{10, "ball"}, TunnelCase{11, "ball"}, TunnelCase{100, "ball"}, TunnelCase{1000, "ball"},
                                           TunnelCase{5000, "ball"}, TunnelCase{15, "die"}, TunnelCase{17, "die"},
                                           TunnelCase{300, "die"}, TunnelCase{3000, "die"}),
    [](const ::testing::TestParamInfo<TunnelCase>& c) {
      // The cast drops the decimals std::to_string would print for a float, giving "ball 10"
      // rather than "ball 10.000000".
      return TestNameFromText(std::string(c.param.body) + " " + std::to_string(static_cast<int>(c.param.speed)));
    });

// With no angular drag, the clamp is the only thing that can bring the spin from 100 down to 30.
// One step at 30 rad/s turns the box by 30 / 120 = 0.25 rad, so the rotation check tells a clamp
// applied before the turn from one applied only afterwards.
TEST_F(RigidbodyTest, MaximumAngularVelocityClampsTheSpinItTurnsWith) {
  world.gravity = Vector3::zero();
  engine::GameObject& box = Box("Box", Vector3::zero());
  engine::Rigidbody& body = BodyOf(box);
  body.angularDrag = 0.0f;
  body.maxAngularVelocity = 30.0f;
  body.SetAngularVelocity({100, 0, 0});
  Steps(1);
  EXPECT_NEAR(body.angularVelocity().magnitude(), 30.0f, 1e-3f);
  // The rotation of that step was made at the clamped speed.
  float degrees = 0;
  Vector3 axis;
  box.transform().rotation().ToAngleAxis(degrees, axis);
  EXPECT_NEAR(degrees * engine::MathUtil::Deg2Rad, 30.0f * kStep, 1e-3f);

  // Adds a spin of about 707 rad/s, which shows that the limit also holds for speed gained through
  // torque and not just for speed set directly.
  body.AddTorque({0, 500, 500}, ForceKind::VelocityChange);
  Steps(1);
  EXPECT_LE(body.angularVelocity().magnitude(), 30.0f + 1e-3f);
}

// Each step divides the velocity by 1 + drag * dt. For drag 10 that is a factor of 1 / 1.0833 =
// 0.923 per step and about 0.449 after ten, so 4 becomes roughly 1.8. Linear and angular drag
// follow the same rule.
TEST_F(RigidbodyTest, DragFollowsTheGameEngineFormulaEveryStep) {
  world.gravity = Vector3::zero();
  for (float drag : {0.0f, 0.05f, 1.0f, 10.0f}) {
    // Boxes from earlier rounds stay in the scene and keep moving, so each starts at its own x (0,
    // 5, 100, 1000) to keep them from touching.
    engine::GameObject& box = Box("Box", {drag * 100, 0, 0});
    engine::Rigidbody& body = BodyOf(box);
    body.drag = drag;
    body.angularDrag = drag;
    body.SetVelocity({4, 0, 0});
    body.SetAngularVelocity({0, 2, 0});
    Steps(10);
    float factor = std::pow(1.0f / (1.0f + drag * kStep), 10.0f);
    EXPECT_NEAR(body.velocity().x, 4.0f * factor, 1e-4f) << "drag " << drag;
    EXPECT_NEAR(body.angularVelocity().y, 2.0f * factor, 1e-4f) << "drag " << drag;
  }
}

// Locks on x and z must hold against an impulse, against a collision, and only for as long as they
// are set. Freezing two axes leaves y free, so the same impulse must still throw the box upward.
TEST_F(RigidbodyTest, PositionLocksHoldAgainstPushesAndHits) {
  Floor();
  engine::GameObject& locked = Box("Locked", {0, 3, 0});
  engine::Rigidbody& body = BodyOf(locked);
  body.constraints = RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ;
  body.AddForce({50, 10, -50}, ForceKind::Impulse);
  float highest = 0;
  // Checks the locked axes after each step, so a brief slip that is corrected later still fails. A
  // failed ASSERT returns from this lambda only; the test body carries on.
  auto stepHolding = [&](int steps) {
    for (int i = 0; i < steps; ++i) {
      Steps(1);
      highest = std::max(highest, locked.transform().position().y);
      ASSERT_NEAR(locked.transform().position().x, 0.0f, 1e-4f);
      ASSERT_NEAR(locked.transform().position().z, 0.0f, 1e-4f);
    }
  };
  // 10 m/s upward adds about 100 / (2 * 9.81) = 5.1 to the starting height of 3, for a peak near
  // 8.1. Going up and landing again takes about 2.3 s, which fits in these 2.5 s.
  stepHolding(300);
  EXPECT_GT(highest, 7.0f);  // the free part of the impulse still acts: 10 m/s up
  EXPECT_NEAR(locked.transform().position().y, 0.5f, 0.02f);

  // Hit from the side by a heavier body sliding along the floor.
  engine::GameObject& hammer = Box("Hammer", {-4, 0.5f, 0}, {1, 1, 1}, 5.0f);
  BodyOf(hammer).SetVelocity({20, 0, 0});
  stepHolding(120);
  // Two unit boxes touch when their centres are 1 apart, so the hammer should stop near x = -1;
  // the bound leaves 0.05 for overlap.
  EXPECT_LT(hammer.transform().position().x, -0.95f);  // stopped by the locked box

  // Clearing the flags must free the same body again. Without friction, 5 m/s for 12 steps would
  // carry it 0.5, so 0.1 leaves room for losses at the floor.
  body.constraints = RigidbodyConstraints::None;
  body.AddForce({5, 0, 0}, ForceKind::VelocityChange);
  Steps(12);
  EXPECT_GT(locked.transform().position().x, 0.1f);
}

TEST_F(RigidbodyTest, RotationLocksKeepTheBodyFromTurning) {
  world.gravity = Vector3::zero();
  engine::GameObject& box = Box("Box", Vector3::zero());
  BodyOf(box).constraints = RigidbodyConstraints::FreezeRotation;
  // The torque has a part on each axis, so a lock missing on any one of them would show up as a
  // turn.
  BodyOf(box).AddTorque({3, 4, 5}, ForceKind::Impulse);
  Steps(30);
  EXPECT_EQ(box.transform().rotation(), Quaternion::identity());
}

// Uses unequal sides and a turned box, so that mixing up axes, or dividing by the inertia in world
// space, gives a visibly different answer. For mass 2 and size 1 x 2 x 3 the moments are about
// 2.167, 1.667 and 0.833.
TEST_F(RigidbodyTest, TorqueImpulseChangesAngularVelocityByInverseInertiaTimesIt) {
  world.gravity = Vector3::zero();
  const float mass = 2.0f;
  const Vector3 size{1, 2, 3};
  engine::GameObject& box = Box("Box", Vector3::zero(), size, mass);
  Quaternion turn = Quaternion::Euler(30, 50, 70);
  box.transform().localRotation = turn;
  engine::Rigidbody& body = BodyOf(box);
  body.angularDrag = 0.0f;
  // Keeps the spin limit far above the speeds reached here, so that clamping cannot distort the
  // measured change.
  body.maxAngularVelocity = 1000.0f;
  // The rotation was written to the transform; a step lets the body take it over before anything
  // is measured.
  Steps(1);

  // Principal moments of a solid box, in the box's own axes.
  Vector3 inertia{mass / 12 * (size.y * size.y + size.z * size.z), mass / 12 * (size.x * size.x + size.z * size.z),
                  mass / 12 * (size.x * size.x + size.y * size.y)};
  ExpectNear(body.inertiaTensor(), inertia, 1e-4f);

  Vector3 impulse{0.3f, -0.7f, 0.5f};
  Vector3 before = body.angularVelocity();
  body.AddTorque(impulse, ForceKind::Impulse);
  // The moments apply along the box's own axes, so the impulse is turned into that frame, divided
  // per axis, and the result turned back into world space.
  Vector3 local = Quaternion::Inverse(turn) * impulse;
  Vector3 expected = turn * Vector3(local.x / inertia.x, local.y / inertia.y, local.z / inertia.z);
  ExpectNear(body.angularVelocity() - before, expected, 1e-4f);

  // VelocityChange ignores the inertia; Force acts over the next step.
  before = body.angularVelocity();
  body.AddTorque({0, 0, 1}, ForceKind::VelocityChange);
  ExpectNear(body.angularVelocity() - before, {0, 0, 1}, 1e-5f);
}

// A convex hull gets the inertia of its solid, not of its bounding box: a regular
// octahedron is isotropic however it is turned (a box estimate is not, once it is turned).
TEST_F(RigidbodyTest, ConvexHullGetsTheInertiaOfItsSolid) {
  struct Case {
    Vector3 stretch;
    float turnDegrees;
    // The moment about one axis is the sum of the second moments of the other two: 0.1 + 0.1 =
    // 0.2. Stretching x by 2 multiplies its second moment by 4, so y and z get 0.4 + 0.1 = 0.5
    // while x stays at 0.2.
    Vector3 perUnitMass;  // |x|+|y|+|z| <= 1 has second moments 1/10 on each axis
  };
  const Case cases[] = {
      {{1, 1, 1}, 0.0f, {0.2f, 0.2f, 0.2f}},
      {{1, 1, 1}, 30.0f, {0.2f, 0.2f, 0.2f}},
      {{2, 1, 1}, 0.0f, {0.2f, 0.5f, 0.5f}},
  };
  for (const Case& c : cases) {
    const float mass = 3.0f;
    std::vector<Vector3> points;
    for (Vector3 axis : {Vector3::right(), Vector3::up(), Vector3::forward()}) {
      // Stretch first, then turn. Each axis gives two opposite tips, which keeps the centre of
      // mass at the object's origin.
      Vector3 tip = Quaternion::Euler(0, c.turnDegrees, 0) * Vector3::Scale(axis, c.stretch);
      points.push_back(tip);
      points.push_back(-tip);
    }
    engine::GameObject& solid = scene.CreateGameObject("Octahedron");
    solid.AddComponent<engine::MeshCollider>()->SetConvexPoints(points);
    engine::Rigidbody& body = *solid.AddComponent<engine::Rigidbody>();
    body.mass = mass;
    // The mass is set after the component is added; the step brings it into the inertia. Gravity
    // may stay on, since only the inertia is read.
    Steps(1);
    ExpectNear(body.inertiaTensor(), c.perUnitMass * mass, 2e-3f);
    // Every solid is created at the origin, so this one has to be gone before the next round or
    // the two would overlap.
    scene.DestroyImmediate(&solid);
  }
}

// An off-centre impulse must give the full linear change, 6 / 3 = 2 along z, plus a spin. The
// moment is 3 / 12 * (4 + 4) = 2, so the spin is -6 / 2 = -3 about y.
TEST_F(RigidbodyTest, ImpulseAtAPointPushesAndTurns) {
  world.gravity = Vector3::zero();
  const float mass = 3.0f;
  engine::Rigidbody& body = BodyOf(Box("Box", {1, 1, 1}, {2, 2, 2}, mass));
  Steps(1);
  float moment = mass / 12 * 8;  // solid cube of side 2
  body.AddForceAtPosition({0, 0, 6}, {2, 1, 1}, ForceKind::Impulse);  // one unit off the centre along x
  ExpectNear(body.velocity(), {0, 0, 2}, 1e-5f);
  ExpectNear(body.angularVelocity(), Vector3(0, -6, 0) / moment, 1e-4f);  // r x J = (1,0,0) x (0,0,6)
  // The point lies one unit from the centre along z, where the spin adds (-3, 0, 0), so the
  // expected velocity is (-3, 0, 2).
  ExpectNear(body.GetPointVelocity({1, 1, 2}), Vector3(0, 0, 2) + Vector3::Cross(body.angularVelocity(), {0, 0, 1}), 1e-4f);
}

// While kinematic, the box ignores gravity and the impulse. Had the impulse been kept for later,
// the box would fly upward after the switch; instead it falls about 1.2 in half a second, from 5
// to below 4.
TEST_F(RigidbodyTest, KinematicSwitchTakesEffectAtTheNextStep) {
  engine::GameObject& box = Box("Box", {0, 5, 0});
  engine::Rigidbody& body = BodyOf(box);
  body.isKinematic = true;
  body.AddForce({0, 100, 0}, ForceKind::Impulse);  // ignored while kinematic
  Seconds(0.5f);
  EXPECT_EQ(box.transform().position().y, 5.0f);
  body.isKinematic = false;
  body.mass = 2.0f;
  Seconds(0.5f);
  EXPECT_LT(box.transform().position().y, 4.0f);
  // A unit cube has a moment of mass / 6 about each axis.
  EXPECT_NEAR(body.inertiaTensor().x, 2.0f / 6.0f, 1e-4f);  // the new mass reached the inertia too
}

// Sleep and WakeUp show in IsSleeping at once, without a step in between, and a body put to sleep
// stays asleep through steps in which nothing disturbs it.
TEST_F(RigidbodyTest, SleepAndWakeUpOnRequest) {
  Floor();
  engine::GameObject& box = Box("Box", {0, 0.5f, 0});
  engine::Rigidbody& body = BodyOf(box);
  Steps(2);
  EXPECT_FALSE(body.IsSleeping());
  body.Sleep();
  EXPECT_TRUE(body.IsSleeping());
  Steps(10);
  EXPECT_TRUE(body.IsSleeping());
  body.WakeUp();
  EXPECT_FALSE(body.IsSleeping());
  body.Sleep();
  body.AddForce({0, 5, 0}, ForceKind::VelocityChange);  // a push wakes it
  EXPECT_FALSE(body.IsSleeping());
  // 5 m/s for 0.1 s lifts the box from 0.5 to about 0.95, which shows that the push moved it as
  // well as waking it.
  Steps(12);
  EXPECT_GT(box.transform().position().y, 0.8f);
}

// Impulse and VelocityChange can be read back immediately, and only Impulse is divided by the
// mass: 8 / 4 = 2. Force and Acceleration need a step, and only Force is divided by the mass. Each
// push uses an axis or amount that keeps the earlier results visible in the running total.
TEST_F(RigidbodyTest, ImpulseForceAndVelocityChangeScaleByMassAsTheirModesSay) {
  world.gravity = Vector3::zero();
  engine::Rigidbody& body = BodyOf(Box("Box", Vector3::zero(), Vector3::one(), 4.0f));
  body.AddForce({8, 0, 0}, ForceKind::Impulse);
  ExpectNear(body.velocity(), {2, 0, 0}, 1e-5f);
  body.AddForce({0, 3, 0}, ForceKind::VelocityChange);
  ExpectNear(body.velocity(), {2, 3, 0}, 1e-5f);
  body.AddForce({0, 0, 4 * 120.0f}, ForceKind::Force);  // one step of it: dv = F / m * dt = 1
  Steps(1);
  ExpectNear(body.velocity(), {2, 3, 1}, 1e-4f);
  body.AddForce({0, 0, 120.0f}, ForceKind::Acceleration);  // dv = a * dt = 1
  Steps(1);
  ExpectNear(body.velocity(), {2, 3, 2}, 1e-4f);
  Steps(1);  // forces last one step only
  ExpectNear(body.velocity(), {2, 3, 2}, 1e-4f);
}

// Writing the transform of a simulated object teleports its body at the next step, rather than
// being overwritten by the body's old pose. The later fall to the floor at x = 3 shows that the
// simulation goes on from the new place.
TEST_F(RigidbodyTest, BodyFollowsItsTransformWhenCodeMovesIt) {
  Floor();
  engine::GameObject& box = Box("Box", {0, 0.5f, 0});
  Seconds(1.0f);
  box.transform().localPosition = {3, 10, -2};
  box.transform().localRotation = Quaternion::Euler(0, 90, 0);
  Steps(1);
  engine::Rigidbody& body = BodyOf(box);
  EXPECT_NEAR(body.position().x, 3.0f, 1e-4f);
  EXPECT_NEAR(body.position().z, -2.0f, 1e-4f);
  // One step of gravity lowers the box by less than 0.001, so anything under 9.9 means that the
  // new height was not taken over.
  EXPECT_GT(body.position().y, 9.9f);
  EXPECT_LT(Quaternion::Angle(body.rotation(), Quaternion::Euler(0, 90, 0)), 0.5f);
  Seconds(3.0f);
  EXPECT_NEAR(box.transform().position().y, 0.5f, 0.01f);
  EXPECT_NEAR(box.transform().position().x, 3.0f, 0.01f);
}

// Body poses are in world space, but moving a parent's transform carries its children along. If
// the child were written first, the parent's write would then shift it along x; the expected x of
// 0 for the child rules that out.
TEST_F(RigidbodyTest, ChildBodyIsWrittenAfterItsParentBody) {
  world.gravity = Vector3::zero();
  engine::GameObject& parent = Box("Parent", Vector3::zero());
  engine::GameObject& child = Box("Child", Vector3::zero());
  child.transform().SetParent(&parent.transform());
  // Moves the child clear of the parent before the first step; until here both boxes share the
  // origin.
  child.transform().localPosition = {0, 3, 0};
  Steps(1);
  BodyOf(parent).SetVelocity({12, 0, 0});
  BodyOf(child).SetVelocity({0, 0, -12});
  Seconds(0.5f);
  ExpectNear(parent.transform().position(), {6, 0, 0}, 1e-3f);
  ExpectNear(child.transform().position(), {0, 3, -6}, 1e-3f);
}

// The target advances 0.025 per step, which is 3 units per second, and MovePosition is called anew
// before every step. The pushed box must take on most of that speed instead of being passed
// through.
TEST_F(RigidbodyTest, KinematicBodyMovedByMovePositionPushesDynamicOnes) {
  world.gravity = Vector3::zero();
  engine::GameObject& pusher = Box("Pusher", Vector3::zero());
  BodyOf(pusher).isKinematic = true;
  engine::GameObject& pushed = Box("Pushed", {1.5f, 0, 0});
  for (int i = 1; i <= 120; ++i) {
    BodyOf(pusher).MovePosition({i * 0.025f, 0, 0});
    Steps(1);
  }
  EXPECT_NEAR(pusher.transform().position().x, 3.0f, 1e-4f);
  // The pusher ends at x = 3 and unit boxes touch at a distance of 1, so the pushed box must be
  // near 4 or beyond.
  EXPECT_GT(pushed.transform().position().x, 3.9f);
  EXPECT_GT(BodyOf(pushed).velocity().x, 2.0f);
}

// A sleeping body does not fall by itself, so deactivating the table must wake whatever rests on
// it. Half a second of free fall then takes the box from 0.5 to about -0.7.
TEST_F(RigidbodyTest, SleepingBodyWakesWhenItsSupportGoesAway) {
  engine::GameObject& floor = StaticBox("Table", {0, -0.5f, 0}, {10, 1, 10});
  engine::GameObject& box = Box("Box", {0, 0.5f, 0});
  Seconds(4.0f);
  EXPECT_TRUE(BodyOf(box).IsSleeping());
  floor.SetActive(false);
  Seconds(0.5f);
  EXPECT_FALSE(BodyOf(box).IsSleeping());
  EXPECT_LT(box.transform().position().y, -0.5f);
}

// The floor's bounciness is 1 and each ball combines by minimum, so the ball's own value decides:
// min(1, 0.9) = 0.9 and min(1, 0) = 0.
TEST_F(RigidbodyTest, BouncinessDecidesHowHighABallComesBack) {
  Floor().GetComponent<engine::PlaneCollider>()->material.bounciness = 1.0f;
  // The reference return type is needed: plain auto would deduce a GameObject by value, not the
  // object in the scene.
  auto ball = [&](const char* name, float x, float bounciness) -> engine::GameObject& {
    engine::GameObject& object = scene.CreateGameObject(name);
    object.transform().localPosition = {x, 2, 0};
    auto* collider = object.AddComponent<engine::SphereCollider>();
    collider->radius = 0.25f;
    collider->material.bounciness = bounciness;
    collider->material.bounceCombine = engine::PhysicsMaterialCombine::Minimum;
    object.AddComponent<engine::Rigidbody>()->angularDrag = 0;
    return object;
  };
  engine::GameObject& lively = ball("Lively", 0, 0.9f);
  engine::GameObject& dead = ball("Dead", 3, 0.0f);
  Seconds(0.7f);  // both have hit the floor once
  float livelyTop = 0;
  float deadTop = 0;
  // Tracks the highest point over half a second, since the top of the bounce falls between two
  // checks. The lively ball drops 1.75 and regains about 0.81 of that, peaking near 1.67, while
  // the dead one stays around its radius of 0.25.
  for (int i = 0; i < 60; ++i) {
    Steps(1);
    livelyTop = std::max(livelyTop, lively.transform().position().y);
    deadTop = std::max(deadTop, dead.transform().position().y);
  }
  EXPECT_GT(livelyTop, 1.2f);
  EXPECT_LT(deadTop, 0.3f);
}

// Measures how far a box slides under each combine mode. The combined values are (0.2 + 0.8) / 2 =
// 0.5, max = 0.8, 0.8 * 0.5 = 0.4 and min = 0, and the distance must match that of a single
// surface with that friction.
TEST_F(RigidbodyTest, FrictionCombinesBothSurfacesByTheirModes) {
  auto slide = [&](float floorFriction, float boxFriction, engine::PhysicsMaterialCombine mode) {
    // Every run builds its own scene with its own physics world, so no floor or box from an
    // earlier run can interfere. The fixture's step helpers are not used here; the scene is
    // stepped directly.
    engine::Scene table{3};
    engine::PhysicsWorld::Install(table);
    engine::GameObject& floor = table.CreateGameObject("Floor");
    auto* plane = floor.AddComponent<engine::PlaneCollider>();
    // Both friction values are equal and both surfaces get the same mode, so the result does not
    // depend on which value or whose mode applies.
    plane->material = {floorFriction, floorFriction, 0.0f, mode, mode};
    engine::GameObject& box = table.CreateGameObject("Box");
    box.transform().localPosition = {0, 0.5f, 0};
    auto* collider = box.AddComponent<engine::BoxCollider>();
    collider->material = {boxFriction, boxFriction, 0.0f, mode, mode};
    auto* body = box.AddComponent<engine::Rigidbody>();
    // Lets the box settle on the floor before the slide starts.
    for (int i = 0; i < 12; ++i) table.RunFixedStep(kStep);
    body->SetVelocity({4, 0, 0});
    // Two seconds outlast the longest slide that ends: with friction 0.4 the box stops after 4 /
    // (0.4 * 9.81), about 1 s.
    for (int i = 0; i < 240; ++i) table.RunFixedStep(kStep);
    return box.transform().position().x;
  };
  using Mode = engine::PhysicsMaterialCombine;
  // Sliding to rest from 4 m/s takes v^2 / (2 mu g).
  auto expected = [](float mu) { return 16.0f / (2.0f * mu * 9.81f); };
  EXPECT_NEAR(slide(0.5f, 0.5f, Mode::Average), expected(0.5f), 0.1f);
  EXPECT_NEAR(slide(0.2f, 0.8f, Mode::Average), expected(0.5f), 0.1f);
  EXPECT_NEAR(slide(0.2f, 0.8f, Mode::Maximum), expected(0.8f), 0.1f);
  EXPECT_NEAR(slide(0.8f, 0.5f, Mode::Multiply), expected(0.4f), 0.1f);
  EXPECT_GT(slide(0.0f, 0.9f, Mode::Minimum), 7.9f);  // frictionless: still sliding after 2 s
}

// The pair is set as (8, 9) and queried as (9, 8), so the rule must work in both orders. The
// second box keeps its own layer and must still land, which shows that the floor itself collides
// and only the listed pair is skipped.
TEST_F(RigidbodyTest, IgnoredLayerPairsPassThroughEachOther) {
  Floor(0.0f, 8);
  engine::GameObject& ghost = Box("Ghost", {0, 2, 0});
  ghost.layer = 9;
  engine::GameObject& solid = Box("Solid", {3, 2, 0});
  world.IgnoreLayerCollision(8, 9);
  EXPECT_TRUE(world.GetIgnoreLayerCollision(9, 8));
  Seconds(1.5f);
  EXPECT_LT(ghost.transform().position().y, -1.0f);
  EXPECT_NEAR(solid.transform().position().y, 0.5f, 0.01f);
}

}  // namespace
