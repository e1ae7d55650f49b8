#pragma once

#include <cstdint>
#include <optional>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

namespace engine {

// What the user fields of Bullet's collision objects and shapes hold for this layer.
struct PhysicsTags {
  // Collision object userIndex: what userPointer points to.
  static constexpr int kBody = 1;      // a Rigidbody
  static constexpr int kCollider = 2;  // a Collider with its own collision object
  // Collision object userIndex2: how the object moves, for the pair filter.
  static constexpr int kMovingBody = 1 << 0;  // part of a body (kinematic or dynamic)
  static constexpr int kDynamic = 1 << 1;     // part of a dynamic body
  static constexpr int kTrigger = 1 << 2;

  // A shape in a body's compound: userIndex holds the layers its collider meets, once
  // userIndex2 says so (the shape's userPointer is its Collider).
  static constexpr int kLayersMetKnown = 1;
  static void SetLayersMet(btCollisionShape& shape, std::uint32_t layers) {
    shape.setUserIndex(static_cast<int>(layers));
    shape.setUserIndex2(kLayersMetKnown);
  }
  static std::optional<std::uint32_t> LayersMet(const btCollisionShape& shape) {
    if (shape.getUserIndex2() != kLayersMetKnown) return std::nullopt;
    return static_cast<std::uint32_t>(shape.getUserIndex());
  }
};

}  // namespace engine
