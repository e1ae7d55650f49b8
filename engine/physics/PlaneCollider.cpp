/*
 * Builds a Bullet static plane from normal and offset, falling back to up for a zero normal; scale
 * enters neither the shape nor its key.
 */
#include "engine/physics/PlaneCollider.h"

#include <BulletCollision/CollisionShapes/btStaticPlaneShape.h>

#include "engine/physics/BulletConvert.h"

namespace engine {

std::unique_ptr<btCollisionShape> PlaneCollider::BuildShape(Vector3) const {
  Vector3 unit = normal.normalized();
  if (unit.sqrMagnitude() == 0.0f) unit = Vector3::up();
  return std::make_unique<btStaticPlaneShape>(BulletConvert::ToBt(unit), offset);
}

Collider::ShapeKey PlaneCollider::shapeKey() const { return {normal.x, normal.y, normal.z, offset, 0, 0, 0, 0}; }

}  // namespace engine
