/*
 * Gives physics tests a scene with a world installed, helpers that advance it by steps or seconds,
 * and builders for floors, static boxes, moving boxes and dice. A test places its objects, runs
 * time forward and reads transforms or bodies back. Objects belong to the scene, and the builders
 * return references to them.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

// A scene with a physics world, stepped at the world's fixed rate.
class PhysicsFixture : public ::testing::Test {
 protected:
  static constexpr float kStep = 1.0f / 120.0f;

  // Declared before world, whose initialiser needs the finished scene.
  engine::Scene scene{7};
  engine::PhysicsWorld& world = engine::PhysicsWorld::Install(scene);

  // Each step is also a full frame: EndFrame is where objects passed to the deferred Destroy go
  // away.
  void Steps(int count) {
    for (int i = 0; i < count; ++i) {
      scene.RunFixedStep(kStep);
      scene.EndFrame();
    }
  }
  // Rounded, because the quotient can land just below a whole number and a plain cast would lose a
  // step. Half a second is 60 steps.
  void Seconds(float seconds) { Steps(static_cast<int>(std::lround(seconds / kStep))); }

  engine::GameObject& Floor(float height = 0.0f, int layer = 0) {
    engine::GameObject& floor = scene.CreateGameObject("Floor");
    floor.layer = layer;
    floor.transform().localPosition = {0, height, 0};
    floor.AddComponent<engine::PlaneCollider>();
    return floor;
  }

  // Static because it has a collider and no Rigidbody. Box builds on this and adds one.
  engine::GameObject& StaticBox(const std::string& name, engine::Vector3 position, engine::Vector3 size, int layer = 0) {
    engine::GameObject& box = scene.CreateGameObject(name);
    box.layer = layer;
    box.transform().localPosition = position;
    box.AddComponent<engine::BoxCollider>()->size = size;
    return box;
  }

  engine::GameObject& Box(const std::string& name, engine::Vector3 position, engine::Vector3 size = engine::Vector3::one(),
                          float mass = 1.0f) {
    engine::GameObject& box = StaticBox(name, position, size);
    auto* body = box.AddComponent<engine::Rigidbody>();
    body->mass = mass;
    return box;
  }

  // The corners of a cube of the given side, as a die's mesh would give them.
  static std::vector<engine::Vector3> CubePoints(float side) {
    // The points are centred on the origin: a side of 1.6 gives corners at plus and minus 0.8,
    // eight in all.
    float h = side * 0.5f;
    std::vector<engine::Vector3> points;
    for (float x : {-h, h})
      for (float y : {-h, h})
        for (float z : {-h, h}) points.push_back({x, y, z});
    return points;
  }

  engine::GameObject& Die(const std::string& name, engine::Vector3 position, float side = 1.6f, float mass = 10.0f) {
    engine::GameObject& die = scene.CreateGameObject(name);
    die.transform().localPosition = position;
    die.AddComponent<engine::MeshCollider>()->SetConvexPoints(CubePoints(side));
    die.AddComponent<engine::Rigidbody>()->mass = mass;
    return die;
  }

  // The object must have a Rigidbody, since the result is dereferenced unchecked.
  static engine::Rigidbody& BodyOf(engine::GameObject& object) { return *object.GetComponent<engine::Rigidbody>(); }
};

// Each axis is compared separately, so a failure shows which one is off.
inline void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}
