/*
 * Checks the rotation order of Euler angles, the conversion between local and world space,
 * reparenting, and the repeatability of the seeded random numbers. Vectors are compared per
 * component through ExpectNear, because rotations leave small rounding errors.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"

namespace {

using engine::Quaternion;
using engine::Scene;
using engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
  // z 90 takes +x to +y; x 90 then takes +y to +z; y 90 then takes +z to +x.
  ExpectNear(Quaternion::Euler(90, 90, 90) * Vector3::right(), Vector3::right());
  ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::up(), Vector3::forward());
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
}

TEST(QuaternionTest, EulerAnglesReadBackTheRotation) {
  const Vector3 cases[] = {{10, 20, 30}, {-45, 170, 5}, {89.9f, 30, 60}, {0, 0, 0}, {300, 10, 200}};
  for (Vector3 degrees : cases) {
    Quaternion q = Quaternion::Euler(degrees);
    // The same rotation can be written with different angles, so the test compares the two
    // rotations and not the numbers. The case with x = 89.9 lies close to 90, where the y and z
    // turns act about nearly the same axis.
    Quaternion back = Quaternion::Euler(q.eulerAngles());
    EXPECT_LT(Quaternion::Angle(q, back), 0.05f) << degrees.x << " " << degrees.y << " " << degrees.z;
  }
}

TEST(TransformTest, WorldAndLocalConversionsAgree) {
  Scene scene;
  auto& parent = scene.CreateGameObject("parent").transform();
  parent.localPosition = {1, 2, 3};
  parent.localRotation = Quaternion::Euler(0, 90, 0);
  parent.localScale = {2, 2, 2};
  auto& child = scene.CreateGameObject("child", &parent).transform();
  child.localPosition = {0, 0, 1};
  // Scale makes (0, 0, 1) into (0, 0, 2), the 90 degree turn about y makes that (2, 0, 0), and the
  // parent's position adds (1, 2, 3).
  ExpectNear(child.position(), {3, 2, 3});
  ExpectNear(parent.InverseTransformPoint(child.position()), child.localPosition);
  child.SetPosition({0, 0, 0});
  ExpectNear(child.position(), {0, 0, 0});
  // SetPosition leaves the rotation alone, so the child still faces along the parent's turned +z.
  ExpectNear(child.forward(), Vector3::right());
}

TEST(TransformTest, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
  Scene scene;
  auto& a = scene.CreateGameObject("a").transform();
  a.localPosition = {5, 0, 0};
  auto& b = scene.CreateGameObject("b").transform();
  b.localPosition = {1, 1, 1};
  b.SetParent(&a);
  ExpectNear(b.position(), {1, 1, 1});
  // Local x is 1 - 5 = -4, which keeps the world position. Detaching with false keeps these local
  // numbers instead, so they become the world position.
  ExpectNear(b.localPosition, {-4, 1, 1});
  b.SetParent(nullptr, false);
  ExpectNear(b.position(), {-4, 1, 1});
}

TEST(RandomTest, SameSeedSameSequenceAndRangesHold) {
  engine::Random first(42);
  engine::Random second(42);
  for (int i = 0; i < 1000; ++i) {
    float value = first.Range(-2.0f, 3.0f);
    // Both generators must make the same calls in the same order, or their sequences drift apart.
    EXPECT_EQ(value, second.Range(-2.0f, 3.0f));
    EXPECT_GE(value, -2.0f);
    EXPECT_LE(value, 3.0f);
    int whole = first.Range(1, 7);
    EXPECT_EQ(whole, second.Range(1, 7));
    EXPECT_GE(whole, 1);
    // The integer range leaves out its upper end, so 1 to 7 gives 1 to 6, while the float range
    // may touch both ends.
    EXPECT_LT(whole, 7);
  }
  EXPECT_EQ(first.Range(5, 5), 5);
}

}  // namespace
