#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// The convex hull of a mesh's points (the die's model), in the object's local units.
class MeshCollider : public Collider {
 public:
  void SetConvexPoints(std::vector<Vector3> points);
  const std::vector<Vector3>& convexPoints() const { return points_; }

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(Vector3 worldScale) const override;
  ShapeKey shapeKey() const override;
  std::optional<Vector3> inertiaPerUnitMass(Vector3 worldScale) const override;

 private:
  std::vector<Vector3> points_;
  float version_ = 0.0f;
};

}  // namespace engine
