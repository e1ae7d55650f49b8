#include "engine/physics/MeshCollider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <LinearMath/btConvexHullComputer.h>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"

namespace engine {
namespace {
constexpr float kDefaultMargin = 0.04f;
// The hull is shrunk by its margin so that hull plus margin is the mesh's own surface;
// a small hull shrinks by at most this share of its inner radius.
constexpr float kLargestShrinkShare = 0.25f;
}  // namespace

void MeshCollider::SetConvexPoints(std::vector<Vector3> points) {
  points_ = std::move(points);
  version_ += 1.0f;
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(Vector3 worldScale) const {
  // Until its points are given the collider has no extent.
  if (points_.empty()) return std::make_unique<btEmptyShape>();
  std::vector<float> coordinates;
  coordinates.reserve(points_.size() * 3);
  for (const Vector3& point : points_) {
    Vector3 scaled = Vector3::Scale(point, worldScale);
    coordinates.insert(coordinates.end(), {scaled.x, scaled.y, scaled.z});
  }
  btConvexHullComputer hull;
  float shrunk = hull.compute(coordinates.data(), 3 * sizeof(float), static_cast<int>(points_.size()), kDefaultMargin,
                              kLargestShrinkShare);
  if (hull.vertices.size() < 4) {
    Console::Warning("MeshCollider on " + gameObject().name + " has no volume; it collides with nothing.");
    return std::make_unique<btEmptyShape>();
  }
  auto shape = std::make_unique<btConvexHullShape>();
  for (int i = 0; i < hull.vertices.size(); ++i) shape->addPoint(hull.vertices[i], false);
  shape->recalcLocalAabb();
  shape->setMargin(std::max(shrunk, 0.0f));
  return shape;
}

Collider::ShapeKey MeshCollider::shapeKey() const { return {version_, 0, 0, 0, 0, 0, 0, 0}; }

}  // namespace engine
