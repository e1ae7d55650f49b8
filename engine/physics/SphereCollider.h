#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere of `radius` around `center`; the largest axis of the object's scale sizes it.
class SphereCollider : public Collider {
 public:
  Vector3 center = Vector3::zero();
  float radius = 0.5f;

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(Vector3 worldScale) const override;
  ShapeKey shapeKey() const override;
  Vector3 shapeCenter() const override { return center; }
};

}  // namespace engine
