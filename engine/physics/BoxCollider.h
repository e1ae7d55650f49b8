#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` around `center`, both in the object's local units.
class BoxCollider : public Collider {
 public:
  Vector3 center = Vector3::zero();
  Vector3 size = Vector3::one();

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(Vector3 worldScale) const override;
  ShapeKey shapeKey() const override;
  Vector3 shapeCenter() const override { return center; }
};

}  // namespace engine
