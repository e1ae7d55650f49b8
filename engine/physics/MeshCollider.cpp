#include "engine/physics/MeshCollider.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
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

// The half extents when the points are exactly the eight corners of their bounding box (a
// six-sided die): Bullet collides boxes in closed form, far faster than general hulls.
std::optional<btVector3> BoxHalfExtents(const std::vector<Vector3>& points) {
  Vector3 low = points.front();
  Vector3 high = points.front();
  for (const Vector3& p : points) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
  }
  Vector3 center = (low + high) * 0.5f;
  Vector3 half = (high - low) * 0.5f;
  float tolerance = 1e-4f * std::max({half.x, half.y, half.z});
  if (center.magnitude() > tolerance || std::min({half.x, half.y, half.z}) <= tolerance) return std::nullopt;
  auto side = [&](float value, float lowValue, float highValue) {
    if (std::fabs(value - lowValue) <= tolerance) return 0;
    if (std::fabs(value - highValue) <= tolerance) return 1;
    return -1;
  };
  unsigned corners = 0;
  for (const Vector3& p : points) {
    int x = side(p.x, low.x, high.x);
    int y = side(p.y, low.y, high.y);
    int z = side(p.z, low.z, high.z);
    if (x < 0 || y < 0 || z < 0) return std::nullopt;
    corners |= 1u << (x | y << 1 | z << 2);
  }
  if (corners != 0xFFu) return std::nullopt;
  return btVector3(half.x, half.y, half.z);
}

}  // namespace

void MeshCollider::SetConvexPoints(std::vector<Vector3> points) {
  points_ = std::move(points);
  version_ += 1.0f;
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(Vector3 worldScale) const {
  // Until its points are given the collider has no extent.
  if (points_.empty()) return std::make_unique<btEmptyShape>();
  std::vector<Vector3> scaled;
  scaled.reserve(points_.size());
  for (const Vector3& point : points_) scaled.push_back(Vector3::Scale(point, worldScale));
  if (std::optional<btVector3> half = BoxHalfExtents(scaled)) {
    auto box = std::make_unique<btBoxShape>(*half);
    box->setMargin(std::min(kDefaultMargin, 0.25f * std::min({half->x(), half->y(), half->z()})));
    return box;
  }
  std::vector<float> coordinates;
  coordinates.reserve(points_.size() * 3);
  for (const Vector3& point : scaled) coordinates.insert(coordinates.end(), {point.x, point.y, point.z});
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

// The solid's second moments from its hull: each face is fanned into triangles, each
// triangle with the origin makes a tetrahedron, whose moments have a closed form
// (V/20 * (sum of v v^T over its corners + s s^T, s the sum of its corners)). A bounding-box
// estimate would give a d12 or d20 lopsided inertia and make some faces come up more often.
std::optional<Vector3> MeshCollider::inertiaPerUnitMass(Vector3 worldScale) const {
  if (points_.size() < 4) return std::nullopt;
  std::vector<double> coordinates;
  coordinates.reserve(points_.size() * 3);
  for (const Vector3& point : points_) {
    Vector3 scaled = Vector3::Scale(point, worldScale);
    coordinates.insert(coordinates.end(), {scaled.x, scaled.y, scaled.z});
  }
  btConvexHullComputer hull;
  hull.compute(coordinates.data(), 3 * sizeof(double), static_cast<int>(points_.size()), 0.0f, 0.0f);
  double volume = 0.0;
  double moment[3][3] = {};
  for (int face = 0; face < hull.faces.size(); ++face) {
    const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[face]];
    const btVector3& a = hull.vertices[first->getSourceVertex()];
    for (const btConvexHullComputer::Edge* edge = first->getNextEdgeOfFace();
         edge->getNextEdgeOfFace() != first; edge = edge->getNextEdgeOfFace()) {
      const btVector3& b = hull.vertices[edge->getSourceVertex()];
      const btVector3& c = hull.vertices[edge->getTargetVertex()];
      double v = a.dot(b.cross(c)) / 6.0;
      btVector3 sum = a + b + c;
      const btVector3* corners[] = {&a, &b, &c, &sum};
      for (const btVector3* corner : corners) {
        for (int i = 0; i < 3; ++i)
          for (int j = 0; j < 3; ++j) moment[i][j] += v / 20.0 * (*corner)[i] * (*corner)[j];
      }
      volume += v;
    }
  }
  if (volume < 0.0) {  // faces wound the other way round
    volume = -volume;
    for (auto& row : moment)
      for (double& value : row) value = -value;
  }
  if (volume <= 1e-12) return std::nullopt;
  double trace = moment[0][0] + moment[1][1] + moment[2][2];
  return Vector3(static_cast<float>((trace - moment[0][0]) / volume), static_cast<float>((trace - moment[1][1]) / volume),
                 static_cast<float>((trace - moment[2][2]) / volume));
}

Collider::ShapeKey MeshCollider::shapeKey() const { return {version_, 0, 0, 0, 0, 0, 0, 0}; }

}  // namespace engine
