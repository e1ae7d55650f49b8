/*
 * Builds a Bullet box from the collider's size and the object's world scale, and supplies the key
 * by which Collider notices a change.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "engine/physics/BulletConvert.h"

namespace engine {
namespace {
constexpr float kSmallestHalfExtent = 1e-4f;
constexpr float kDefaultMargin = 0.04f;
}  // namespace

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(Vector3 worldScale) const {
  // The absolute value accepts mirrored scales, and the floor keeps a flat side from reaching
  // zero.
  auto half = [](float length, float scale) { return std::max(std::fabs(length * scale) * 0.5f, kSmallestHalfExtent); };
  btVector3 halfExtents(half(size.x, worldScale.x), half(size.y, worldScale.y), half(size.z, worldScale.z));
  auto box = std::make_unique<btBoxShape>(halfExtents);
  // Bullet keeps a box's margin inside its faces; a thin box needs a thinner one.
  float thinnest = std::min({halfExtents.x(), halfExtents.y(), halfExtents.z()});
  // A thinnest half extent of 0.08 gives a margin of 0.02, below the default.
  box->setMargin(std::min(kDefaultMargin, 0.25f * thinnest));
  return box;
}

Collider::ShapeKey BoxCollider::shapeKey() const { return {center.x, center.y, center.z, size.x, size.y, size.z, 0, 0}; }

}  // namespace engine
