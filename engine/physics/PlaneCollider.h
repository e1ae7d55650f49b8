#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// An infinite static plane {p : dot(normal, p) = offset} in the object's local frame; it
// turns and moves with the object, its scale does not change it. Never part of a body.
class PlaneCollider : public Collider {
 public:
  Vector3 normal = Vector3::up();
  float offset = 0.0f;

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(Vector3 worldScale) const override;
  ShapeKey shapeKey() const override;
  bool canMove() const override { return false; }
};

}  // namespace engine
