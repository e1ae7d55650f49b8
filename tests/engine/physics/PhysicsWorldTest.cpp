/*
 * Tests the physics world through its public calls: step cutting, rays, overlaps, bounds, contact
 * and trigger messages, layers, and the removal of objects. Recorder components bound to the
 * message names count what their object receives, and tests compare those counts after running the
 * scene. Positions and speeds are chosen so that the expected result follows from simple geometry
 * or free fall. Several queries come right after a transform or active flag changes, with no step
 * between, and must already see the new state.
 */
#include <algorithm>

#include "PhysicsFixture.h"
#include "engine/core/MessageTable.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RayHit.h"

namespace {

using engine::Collider;
using engine::Vector3;

// Counts the contact messages its object receives.
class ContactRecorder : public engine::Component {
 public:
  ENGINE_MESSAGES(ContactRecorder)

  int enters = 0;
  int stays = 0;
  int exits = 0;
  int triggerEnters = 0;
  int triggerExits = 0;
  // Copies, so the details of a contact can be read after its step is over.
  std::vector<engine::Collision> entered;
  std::vector<Collider*> triggeredBy;

  void OnCollisionEnter(const engine::Collision& collision) {
    ++enters;
    entered.push_back(collision);
  }
  void OnCollisionStay(const engine::Collision&) { ++stays; }
  void OnCollisionExit(const engine::Collision&) { ++exits; }
  void OnTriggerEnter(Collider* other) {
    ++triggerEnters;
    triggeredBy.push_back(other);
  }
  void OnTriggerExit(Collider*) { ++triggerExits; }
};

// Each handler is found by its message name, so a handler missing from this table would leave its
// counter at zero.
void ContactRecorder::BindMessages(engine::MessageTable& table) {
  table.Bind("OnCollisionEnter", &ContactRecorder::OnCollisionEnter);
  table.Bind("OnCollisionStay", &ContactRecorder::OnCollisionStay);
  table.Bind("OnCollisionExit", &ContactRecorder::OnCollisionExit);
  table.Bind("OnTriggerEnter", &ContactRecorder::OnTriggerEnter);
  table.Bind("OnTriggerExit", &ContactRecorder::OnTriggerExit);
}

// Destroys its own object at once when it touches anything.
class SelfDestructOnContact : public engine::Component {
 public:
  // The handler destroys the component it runs in, so nothing of this object may be touched after
  // that call.
  ENGINE_MESSAGES(SelfDestructOnContact)
  void OnCollisionEnter(const engine::Collision&) { scene().DestroyImmediate(&gameObject()); }
};

void SelfDestructOnContact::BindMessages(engine::MessageTable& table) {
  table.Bind("OnCollisionEnter", &SelfDestructOnContact::OnCollisionEnter);
}

class PhysicsWorldTest : public PhysicsFixture {};

TEST_F(PhysicsWorldTest, InstallIsIdempotentAndOfFindsTheWorld) {
  // A second Install hands back the world the fixture already made.
  EXPECT_EQ(&engine::PhysicsWorld::Install(scene), &world);
  EXPECT_EQ(engine::PhysicsWorld::Of(scene), &world);
  engine::Scene bare;
  EXPECT_EQ(engine::PhysicsWorld::Of(bare), nullptr);
  // A body brings its world along.
  bare.CreateGameObject("Box").AddComponent<engine::Rigidbody>();
  EXPECT_NE(engine::PhysicsWorld::Of(bare), nullptr);
}

TEST_F(PhysicsWorldTest, LongStepsAreCutIntoFixedSteps) {
  // The same fall, stepped by the frame loop at 1/120 s and at 1/30 s.
  engine::Scene coarse{7};
  engine::PhysicsWorld& coarseWorld = engine::PhysicsWorld::Install(coarse);
  engine::GameObject& fine = Box("Fine", {0, 10, 0});
  engine::GameObject& rough = coarse.CreateGameObject("Rough");
  rough.transform().localPosition = {0, 10, 0};
  rough.AddComponent<engine::BoxCollider>();
  auto* roughBody = rough.AddComponent<engine::Rigidbody>();
  // Four steps of 1/120 s cover the same time as the single 1/30 s step below, so both falls must
  // agree.
  Steps(4);
  coarse.RunFixedStep(1.0f / 30.0f);
  ExpectNear(rough.transform().position(), fine.transform().position(), 1e-5f);
  ExpectNear(roughBody->velocity(), BodyOf(fine).velocity(), 1e-5f);
  // A force acts over the whole step it was given for, every piece of it.
  roughBody->AddForce({120, 0, 0}, engine::ForceKind::Force);
  // 120 over 1/30 s gives a speed of 4 for a mass of 1. If the force acted in just the first of
  // the four pieces, the result would be 1.
  coarse.RunFixedStep(1.0f / 30.0f);
  EXPECT_NEAR(roughBody->velocity().x, 4.0f, 1e-4f);

  // Past the guard the world runs slow instead of taking unstable steps.
  coarseWorld.maxSubSteps = 2;
  Vector3 before = roughBody->velocity();
  coarse.RunFixedStep(1.0f);
  EXPECT_NEAR(roughBody->velocity().y - before.y, -9.81f * 2.0f / 120.0f, 1e-4f);
}

TEST_F(PhysicsWorldTest, RayTestAgainstOneColliderSeesOnlyThatCollider) {
  engine::GameObject& lower = StaticBox("Lower", {0, 0, 0}, {1, 1, 1});
  engine::GameObject& upper = StaticBox("Upper", {0, 2, 0}, {1, 1, 1});
  Collider& lowerCollider = *lower.GetComponent<engine::BoxCollider>();
  engine::RayHit hit;
  // The upper box, with its top at 2.5, lies in the way, but a ray asked of one collider ignores
  // it. The lower box's top is at 0.5, so the distance from 5 is 4.5.
  ASSERT_TRUE(lowerCollider.Raycast({0.2f, 5, 0.1f}, {0, -1, 0}, 10, hit));
  EXPECT_EQ(hit.collider, &lowerCollider);
  ExpectNear(hit.point, {0.2f, 0.5f, 0.1f}, 1e-3f);
  ExpectNear(hit.normal, {0, 1, 0}, 1e-3f);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  // Too short to reach it, or beside it while the other box is hit: no hit.
  EXPECT_FALSE(lowerCollider.Raycast({0, 5, 0}, {0, -1, 0}, 4.4f, hit));
  // The box now spans x from 2.5 to 3.5. No step follows, so the ray must use the transform as it
  // is now.
  upper.transform().localPosition = {3, 2, 0};
  EXPECT_FALSE(lowerCollider.Raycast({3, 5, 0}, {0, -1, 0}, 10, hit));
  EXPECT_TRUE(upper.GetComponent<engine::BoxCollider>()->Raycast({3, 5, 0}, {0, -1, 0}, 10, hit));
  // A switched-off collider is not hit.
  lower.SetActive(false);
  EXPECT_FALSE(lowerCollider.Raycast({0, 5, 0}, {0, -1, 0}, 10, hit));
}

// One ray against the box, given in local units before scaling. A size of 1, 2, 3 puts the faces
// at 0.5, 1 and 1.5 from the centre, and the scale of 2 then gives the half sizes 1, 2, 3 in the
// world.
struct BoxRayCase {
  const char* name;
  Vector3 localFrom;  // in the box's own frame (box of half size 1, 2, 3)
  Vector3 localDirection;
  bool hits;
  // Compared for hits and left empty in the cases that miss.
  Vector3 localPoint;
  Vector3 localNormal;
};

class RayAgainstTurnedBox : public PhysicsWorldTest, public ::testing::WithParamInterface<BoxRayCase> {};

// Places the box off the origin, turned and scaled, then carries each case into the world. Mixing
// up the order of scale, turn and shift would show up as a wrong point or normal.
TEST_P(RayAgainstTurnedBox, HitsTheFaceItMeets) {
  engine::GameObject& box = StaticBox("Box", {1, 2, 3}, {1, 2, 3});
  box.transform().localScale = {2, 2, 2};
  engine::Quaternion turn = engine::Quaternion::Euler(20, 40, 60);
  box.transform().localRotation = turn;
  const BoxRayCase& ray = GetParam();
  auto toWorld = [&](Vector3 local) { return box.transform().TransformPoint(local); };
  engine::RayHit hit;
  // The direction is turned but not scaled, while the start point gets the full transform.
  bool hits = box.GetComponent<Collider>()->Raycast(toWorld(ray.localFrom), turn * ray.localDirection, 20, hit);
  ASSERT_EQ(hits, ray.hits);
  if (!hits) return;
  ExpectNear(hit.point, toWorld(ray.localPoint), 1e-3f);
  ExpectNear(hit.normal, turn * ray.localNormal, 1e-4f);
  // The distance is a world length even when the direction is not of unit length. The corner ray
  // runs 3.5 along both x and y locally, which is about 9.9 after scaling.
  EXPECT_NEAR(hit.distance, Vector3::Distance(toWorld(ray.localFrom), toWorld(ray.localPoint)), 1e-3f);
}

// The corner ray comes in diagonally from (4, 4). It reaches y = 1 at x = 1, still outside the
// box, and then x = 0.5 at y = 0.5, so it meets the right face. A ray that starts inside counts as
// a miss.
INSTANTIATE_TEST_SUITE_P(
    Faces, RayAgainstTurnedBox,
    ::testing::Values(BoxRayCase{"TopFace", {0, 5, 0}, {0, -1, 0}, true, {0, 1, 0}, {0, 1, 0}},
                      BoxRayCase{"BottomFace", {0.2f, -5, 0.3f}, {0, 1, 0}, true, {0.2f, -1, 0.3f}, {0, -1, 0}},
                      BoxRayCase{"RightFace", {4, 0, 0}, {-1, 0, 0}, true, {0.5f, 0, 0}, {1, 0, 0}},
                      BoxRayCase{"LeftFace", {-4, 0.5f, 1}, {1, 0, 0}, true, {-0.5f, 0.5f, 1}, {-1, 0, 0}},
                      BoxRayCase{"FrontFace", {0, 0, 6}, {0, 0, -1}, true, {0, 0, 1.5f}, {0, 0, 1}},
                      BoxRayCase{"BackFace", {0, 0, -6}, {0, 0, 1}, true, {0, 0, -1.5f}, {0, 0, -1}},
                      BoxRayCase{"CornerRayMeetsTheRightFace", {4, 4, 0}, {-1, -1, 0}, true, {0.5f, 0.5f, 0}, {1, 0, 0}},
                      BoxRayCase{"PointingAwayMisses", {0, 5, 0}, {0, 1, 0}, false, {}, {}},
                      BoxRayCase{"BesideMisses", {2, 5, 0}, {0, -1, 0}, false, {}, {}},
                      BoxRayCase{"FromInsideMisses", {0, 0, 0}, {0, -1, 0}, false, {}, {}}),
    [](const ::testing::TestParamInfo<BoxRayCase>& c) { return std::string(c.param.name); });

TEST_F(PhysicsWorldTest, BoundsFollowTheColliderAsItStandsNow) {
  engine::GameObject& box = StaticBox("Box", {1, 2, 3}, {2, 4, 6});
  engine::Bounds bounds = box.GetComponent<Collider>()->bounds();
  ExpectNear(bounds.center, {1, 2, 3}, 1e-4f);
  ExpectNear(bounds.size(), {2, 4, 6}, 1e-3f);
  // A quarter turn about y swaps the x and z sizes, so 2, 4, 6 becomes 6, 4, 2, and doubling gives
  // 12, 8, 4. The bounds must follow without a step.
  box.transform().localRotation = engine::Quaternion::Euler(0, 90, 0);
  box.transform().localScale = {2, 2, 2};
  bounds = box.GetComponent<Collider>()->bounds();
  ExpectNear(bounds.size(), {12, 8, 4}, 1e-3f);
}

TEST_F(PhysicsWorldTest, RayTestOnARotatedScaledDieHitsItsTopFace) {
  // A side of 1 scaled by 1.6 has a half height of 0.8, so the top face is at 2 + 0.8 = 2.8.
  engine::GameObject& die = Die("Die", {1, 2, 3}, 1.0f);
  die.transform().localScale = {1.6f, 1.6f, 1.6f};
  die.transform().localRotation = engine::Quaternion::Euler(90, 0, 0);
  Collider& collider = *die.GetComponent<engine::MeshCollider>();
  engine::RayHit hit;
  ASSERT_TRUE(collider.Raycast({1, 2 + 2 * 2.77f, 3}, {0, -1, 0}, 3 * 2.77f, hit));
  EXPECT_NEAR(hit.point.y, 2.8f, 2e-3f);
  // The hit is near (0, 0, -0.5) in local space. Normalising leaves just the direction of the face
  // that was met.
  Vector3 local = die.transform().InverseTransformPoint(hit.point).normalized();
  ExpectNear(local, {0, 0, -1}, 1e-3f);  // with x turned 90 degrees, local -z points up
}

TEST_F(PhysicsWorldTest, WorldRaycastHonoursTheLayerMask) {
  engine::GameObject& lower = StaticBox("Lower", {0, 0, 0}, {1, 1, 1}, 3);
  engine::GameObject& upper = StaticBox("Upper", {0, 2, 0}, {1, 1, 1}, 5);
  engine::RayHit hit;
  ASSERT_TRUE(world.Raycast({0, 5, 0}, {0, -1, 0}, 10, engine::PhysicsWorld::AllLayers, hit));
  EXPECT_EQ(hit.collider, upper.GetComponent<Collider>());
  // The mask has one bit for each layer. With bit 3 alone, the ray passes through the upper box on
  // layer 5 and reaches the lower one.
  ASSERT_TRUE(world.Raycast({0, 5, 0}, {0, -1, 0}, 10, 1 << 3, hit));
  EXPECT_EQ(hit.collider, lower.GetComponent<Collider>());
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_FALSE(world.Raycast({0, 5, 0}, {0, -1, 0}, 10, 1 << 7, hit));
}

// A sphere of radius 1 at the origin reaches the wall, whose near face is at x = 0.9, the die,
// which spans -1.8 to -0.2, and the zone, whose underside is at y = 0.7. The far box starts at
// 9.5.
TEST_F(PhysicsWorldTest, SphereOverlapHonoursTheLayerMask) {
  engine::GameObject& wall = StaticBox("Wall", {1, 0, 0}, {0.2f, 2, 2}, 8);
  engine::GameObject& die = Die("Die", {-1, 0, 0}, 1.6f);
  die.layer = 9;
  engine::GameObject& far = StaticBox("Far", {10, 0, 0}, {1, 1, 1}, 8);
  engine::GameObject& zone = StaticBox("Zone", {0, 1.2f, 0}, {1, 1, 1}, 8);
  // Triggers are reported by overlap queries like solid colliders.
  zone.GetComponent<engine::BoxCollider>()->isTrigger = true;
  Steps(1);
  Collider* wallCollider = wall.GetComponent<Collider>();
  Collider* dieCollider = die.GetComponent<Collider>();
  Collider* zoneCollider = zone.GetComponent<Collider>();

  // Both sides are sorted by pointer, so the order in which the world returns colliders does not
  // matter.
  auto overlap = [&](int mask) {
    std::vector<Collider*> found = world.OverlapSphere({0, 0, 0}, 1.0f, mask);
    std::sort(found.begin(), found.end());
    return found;
  };
  auto sorted = [](std::vector<Collider*> list) {
    std::sort(list.begin(), list.end());
    return list;
  };
  EXPECT_EQ(overlap(1 << 8), sorted({wallCollider, zoneCollider}));
  EXPECT_EQ(overlap(1 << 9), sorted({dieCollider}));
  EXPECT_EQ(overlap((1 << 8) | (1 << 9)), sorted({wallCollider, dieCollider, zoneCollider}));
  EXPECT_TRUE(overlap(1 << 2).empty());
  // The nearest surface is the die's, 0.2 away, so this small sphere touches nothing.
  EXPECT_TRUE(world.OverlapSphere({0, 0, 0}, 0.05f, engine::PhysicsWorld::AllLayers).empty());
  far.SetActive(false);
  wall.SetActive(false);
  EXPECT_EQ(overlap(1 << 8), sorted({zoneCollider}));
}

TEST_F(PhysicsWorldTest, CollisionMessagesArriveOnceAtEnterAndOnceAtExit) {
  engine::GameObject& floor = Floor();
  auto* floorLog = floor.AddComponent<ContactRecorder>();
  engine::GameObject& box = Box("Box", {0, 2, 0});
  auto* boxLog = box.AddComponent<ContactRecorder>();
  // The box falls 1.5 before it lands, reaching about 5.4, which is why a relative speed above 5
  // is expected below.
  Seconds(2.0f);
  EXPECT_EQ(boxLog->enters, 1);
  EXPECT_EQ(floorLog->enters, 1);
  EXPECT_EQ(boxLog->exits, 0);
  EXPECT_GT(boxLog->stays, 10);
  ASSERT_EQ(boxLog->entered.size(), 1u);
  const engine::Collision& hit = boxLog->entered.front();
  // Each side's message describes the other one. The floor has no body, so the box sees a null
  // rigidbody.
  EXPECT_EQ(hit.gameObject, &floor);
  EXPECT_EQ(hit.collider, floor.GetComponent<Collider>());
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_GT(hit.relativeVelocity.y, 5.0f);  // the floor comes up at the falling box
  ASSERT_FALSE(hit.contacts.empty());
  for (const engine::ContactPoint& point : hit.contacts) {
    ExpectNear(point.normal, {0, 1, 0}, 1e-3f);
    EXPECT_NEAR(point.point.y, 0.0f, 0.05f);
  }
  EXPECT_EQ(floorLog->entered.front().rigidbody, &BodyOf(box));
  // The same contact seen from the floor has its normal reversed.
  ExpectNear(floorLog->entered.front().contacts[0].normal, {0, -1, 0}, 1e-3f);

  // Lifting the box by its transform ends the contact without a bounce. The new fall of 9.5 takes
  // about 1.4 s, so the second landing comes within the two seconds below.
  box.transform().localPosition = {0, 10, 0};
  Steps(2);
  EXPECT_EQ(boxLog->exits, 1);
  EXPECT_EQ(floorLog->exits, 1);
  Seconds(2.0f);
  EXPECT_EQ(boxLog->enters, 2);
}

TEST_F(PhysicsWorldTest, SleepingPairsStayInContactWithoutStayMessages) {
  Floor();
  // With a half height of 0.5 the box starts at rest on the floor, so it can fall asleep within
  // the four seconds.
  engine::GameObject& box = Box("Box", {0, 0.5f, 0});
  auto* log = box.AddComponent<ContactRecorder>();
  Seconds(4.0f);
  ASSERT_TRUE(BodyOf(box).IsSleeping());
  int stays = log->stays;
  Seconds(1.0f);
  // Another 120 steps pass with no further stay message. Sleeping must not look like an exit
  // either.
  EXPECT_EQ(log->stays, stays);
  EXPECT_EQ(log->exits, 0);
}

TEST_F(PhysicsWorldTest, TriggersReportEnterAndExitAndPushNothing) {
  world.gravity = Vector3::zero();
  engine::GameObject& zone = StaticBox("Zone", {0, 0, 0}, {2, 2, 2});
  zone.GetComponent<engine::BoxCollider>()->isTrigger = true;
  auto* zoneLog = zone.AddComponent<ContactRecorder>();
  engine::GameObject& box = Box("Box", {-5, 0, 0}, {0.5f, 0.5f, 0.5f});
  auto* boxLog = box.AddComponent<ContactRecorder>();
  // The box first touches the zone at x = -1.25, after 0.75 s, and is clear of it at 1.25, after
  // 1.25 s. Two seconds therefore take in both the enter and the exit.
  BodyOf(box).SetVelocity({5, 0, 0});
  Seconds(2.0f);
  // An unchanged speed shows that the trigger did not push back.
  EXPECT_NEAR(BodyOf(box).velocity().x, 5.0f, 1e-4f);
  EXPECT_EQ(zoneLog->triggerEnters, 1);
  EXPECT_EQ(zoneLog->triggerExits, 1);
  EXPECT_EQ(boxLog->triggerEnters, 1);
  EXPECT_EQ(boxLog->triggerExits, 1);
  EXPECT_EQ(zoneLog->enters + boxLog->enters, 0);
  ASSERT_EQ(zoneLog->triggeredBy.size(), 1u);
  EXPECT_EQ(zoneLog->triggeredBy.front(), box.GetComponent<Collider>());
}

TEST_F(PhysicsWorldTest, DestroyedObjectsLeaveTheWorld) {
  Floor();
  std::vector<engine::GameObject*> dice;
  for (int i = 0; i < 10; ++i) dice.push_back(&Die("Die", {static_cast<float>(i % 3), 1.0f + 2.0f * i, 0}));
  dice[0]->AddComponent<ContactRecorder>();
  Seconds(1.0f);
  EXPECT_EQ(world.bodyCount(), 10);
  // Destroy waits for the end of the frame and DestroyImmediate does not, so the count drops from
  // 10 to 9 here and to 8 after the next step.
  scene.Destroy(dice[0]);
  scene.DestroyImmediate(dice[1]);
  EXPECT_EQ(world.bodyCount(), 9);
  Steps(1);  // the end of that frame took the deferred one
  EXPECT_EQ(world.bodyCount(), 8);
  Seconds(2.0f);
  engine::RayHit hit;
  EXPECT_TRUE(world.Raycast({0, 50, 0}, {0, -1, 0}, 100, hit));
  for (int i = 2; i < 10; ++i) scene.DestroyImmediate(dice[static_cast<std::size_t>(i)]);
  EXPECT_EQ(world.bodyCount(), 0);
  // Stepping goes on with the floor alone, after the last bodies have gone.
  Seconds(0.5f);
}

// Boxes of size 1 stand 1.5 apart, so they meet the floor and not each other. Each falls 0.5,
// about a third of a second, and destroys itself while contact messages are being delivered. The
// recorders on the floor and on the same box are further receivers for that contact.
TEST_F(PhysicsWorldTest, HandlerThatDestroysItsObjectMidDeliveryIsSafe) {
  Floor().AddComponent<ContactRecorder>();
  for (int i = 0; i < 5; ++i) {
    engine::GameObject& box = Box("Box", {i * 1.5f, 1, 0});
    box.AddComponent<SelfDestructOnContact>();
    box.AddComponent<ContactRecorder>();
  }
  Seconds(1.0f);
  EXPECT_EQ(world.bodyCount(), 0);
}

TEST_F(PhysicsWorldTest, ColliderJoiningABodyMovesWithIt) {
  world.gravity = Vector3::zero();
  engine::GameObject& body = Box("Body", {0, 0, 0});
  engine::GameObject& arm = scene.CreateGameObject("Arm");
  arm.transform().SetParent(&body.transform());
  arm.transform().localPosition = {2, 0, 0};
  // The arm has no Rigidbody of its own, so its collider belongs to the body on its parent.
  arm.AddComponent<engine::SphereCollider>()->radius = 0.5f;
  Steps(1);
  EXPECT_EQ(arm.GetComponent<Collider>()->attachedRigidbody(), &BodyOf(body));
  // Half a second at speed 4 lifts the pair by 2, which puts the top of the arm's sphere at 2.5.
  BodyOf(body).SetVelocity({0, 4, 0});
  Seconds(0.5f);
  engine::RayHit hit;
  ASSERT_TRUE(world.Raycast({2, 10, 0}, {0, -1, 0}, 20, hit));
  EXPECT_EQ(hit.collider, arm.GetComponent<Collider>());
  EXPECT_NEAR(hit.point.y, 2.5f, 1e-2f);
  // The body's mass now sits in both shapes: a bigger moment about the z axis.
  EXPECT_GT(BodyOf(body).inertiaTensor().z, BodyOf(body).inertiaTensor().x);
}

TEST_F(PhysicsWorldTest, EachColliderOfABodyKeepsItsOwnLayer) {
  Floor(0.0f, 11);
  engine::GameObject& body = Box("Body", {0, 3, 0});
  body.layer = 8;
  engine::GameObject& keel = scene.CreateGameObject("Keel");
  keel.layer = 9;
  keel.transform().SetParent(&body.transform());
  keel.transform().localPosition = {0, -1.5f, 0};
  keel.AddComponent<engine::SphereCollider>()->radius = 0.3f;
  // The keel no longer meets the floor, but the box on layer 8 still does. If the keel did
  // collide, its lower end would hold the body at 1.8 instead of 0.5.
  world.IgnoreLayerCollision(9, 11);
  BodyOf(body).constraints = engine::RigidbodyConstraints::FreezeRotation;
  Seconds(2.0f);
  // The box stands on the floor; the keel hangs through it.
  EXPECT_NEAR(body.transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(keel.transform().position().y, -1.0f, 0.02f);
  engine::RayHit hit;
  // Looking up from below, the mask picks either shape although both belong to one body.
  ASSERT_TRUE(world.Raycast({0, -5, 0}, {0, 1, 0}, 10, 1 << 9, hit));
  EXPECT_EQ(hit.collider, keel.GetComponent<Collider>());
  ASSERT_TRUE(world.Raycast({0, -5, 0}, {0, 1, 0}, 10, 1 << 8, hit));
  EXPECT_EQ(hit.collider, body.GetComponent<Collider>());
  // The sphere sits inside the keel, yet layer 8 finds nothing there: the keel keeps layer 9 and
  // does not take over the body's layer.
  std::vector<Collider*> near = world.OverlapSphere({0, -1, 0}, 0.1f, 1 << 8);
  EXPECT_TRUE(near.empty());
}

// A bumper: a sphere on a child of a box body, on a layer that meets walls only. The box
// meets other bodies with its own shape, and the wall meets the bumper.
class BumperTest : public PhysicsFixture {
 protected:
  static constexpr int kBody = 8;
  static constexpr int kBumper = 9;
  static constexpr int kWall = 10;

  // Switches off every pairing of the bumper layer except the one with walls, including bumper
  // against bumper.
  void SetUp() override {
    world.gravity = Vector3::zero();
    for (int layer = 0; layer < engine::PhysicsWorld::LayerCount; ++layer) {
      if (layer != kWall) world.IgnoreLayerCollision(kBumper, layer);
    }
  }

  // The bumper's radius of 1 reaches beyond the box's half size of 0.5, so whichever shape makes
  // contact can be told from the distance.
  engine::GameObject& Bumped(const std::string& name, Vector3 position) {
    engine::GameObject& body = Box(name, position);
    body.layer = kBody;
    engine::GameObject& bumper = scene.CreateGameObject(name + "Bumper", &body.transform());
    bumper.layer = kBumper;
    bumper.AddComponent<engine::SphereCollider>()->radius = 1.0f;
    return body;
  }
};

TEST_F(BumperTest, BodiesMeetByTheirOwnShapesAndTheWallByTheBumper) {
  engine::GameObject& a = Bumped("A", {-3, 0, 0});
  engine::GameObject& b = Bumped("B", {0, 0, 0});
  StaticBox("Wall", {0, 0, 5.5f}, {20, 20, 1}, kWall);
  auto* recorder = a.AddComponent<ContactRecorder>();
  BodyOf(a).SetVelocity({3, 0, 0});
  float closest = 10.0f;
  // Stops at the first contact. The boxes touch when their centres are 1 apart, after about 80
  // steps at speed 3, while meeting bumpers would have stopped them at 2.
  for (int step = 0; step < 240 && recorder->enters == 0; ++step) {
    Steps(1);
    closest = std::min(closest, b.transform().position().x - a.transform().position().x);
  }
  // Must hold before the first recorded contact is read below.
  ASSERT_EQ(recorder->enters, 1);
  EXPECT_EQ(recorder->entered[0].collider, b.GetComponent<engine::BoxCollider>()) << "box against box";
  EXPECT_LT(closest, 1.05f) << "the bumpers, 2 apart, never met";

  // Replaces whatever velocity the collision left, so b now heads straight for the wall.
  BodyOf(b).SetVelocity({0, 0, 2});
  // Keeps the peak, since b may bounce back before the steps run out. At speed 2 the 360 steps
  // would cover 6 units, enough to reach the wall.
  float farthest = 0.0f;
  for (int step = 0; step < 360; ++step) {
    Steps(1);
    farthest = std::max(farthest, b.transform().position().z);
  }
  // The wall's face is at z = 5: the box alone would come to 4.5.
  EXPECT_NEAR(farthest, 4.0f, 0.05f) << "held off the wall by the bumper's radius";
}

}  // namespace
