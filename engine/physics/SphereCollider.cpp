/*
 * Builds a Bullet sphere sized by radius and world scale, and a key from centre and radius.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace engine {
namespace {
constexpr float kSmallestRadius = 1e-4f;
}  // namespace

// Signs are dropped: radius 0.5 at scale (1, -3, 2) gives 1.5, and a zero size becomes 1e-4.
std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(Vector3 worldScale) const {
  float largest = std::max({std::fabs(worldScale.x), std::fabs(worldScale.y), std::fabs(worldScale.z)});
  return std::make_unique<btSphereShape>(std::max(std::fabs(radius) * largest, kSmallestRadius));
}

Collider::ShapeKey SphereCollider::shapeKey() const { return {center.x, center.y, center.z, radius, 0, 0, 0, 0}; }

}  // namespace engine
