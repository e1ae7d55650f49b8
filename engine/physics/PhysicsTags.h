#pragma once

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
};

}  // namespace engine
