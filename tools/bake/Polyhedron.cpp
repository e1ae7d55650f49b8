/*
 * Builds a convex solid from its face normals by brute force. Every triple of planes is
 * intersected, and the points that lie within all half-spaces become the corners. Each plane then
 * collects the corners lying on it and sorts them around its normal. The face lists hold indices
 * into the shared corner list, so scaling the corners leaves them valid.
 */
#include "tools/bake/Polyhedron.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <stdexcept>

namespace {

constexpr double kEpsilon = 1e-7;

// The point where three planes n·x = 1 meet, none when two of them are parallel.
std::optional<Vec3> Meet(const Vec3& a, const Vec3& b, const Vec3& c) {
  // Cramer's rule in vector form; the determinant is also near zero when the three planes share a
  // common direction without any two being parallel.
  Vec3 bc = Vec3::Cross(b, c);
  double det = Vec3::Dot(a, bc);
  if (std::abs(det) < 1e-9) return std::nullopt;
  return (bc + Vec3::Cross(c, a) + Vec3::Cross(a, b)) / det;
}

bool Inside(const Vec3& point, const std::vector<Vec3>& normals) {
  return std::all_of(normals.begin(), normals.end(),
                     [&](const Vec3& n) { return Vec3::Dot(n, point) <= 1.0 + kEpsilon; });
}

// Merges points that differ only by rounding. On an octahedron four planes meet at each corner, so
// four triples yield the same point.
int IndexOf(std::vector<Vec3>& vertices, const Vec3& point) {
  for (std::size_t i = 0; i < vertices.size(); ++i)
    if ((vertices[i] - point).Length() < 1e-6) return static_cast<int>(i);
  vertices.push_back(point);
  return static_cast<int>(vertices.size() - 1);
}

// Orders the corners of a face counter-clockwise around its normal.
void SortAround(std::vector<int>& face, const std::vector<Vec3>& vertices, const Vec3& normal) {
  Vec3 centre;
  for (int index : face) centre += vertices[index];
  centre = centre / static_cast<double>(face.size());
  // The first corner defines angle zero and stays in place, so only the ones after it are sorted.
  Vec3 axisU = (vertices[face[0]] - centre).Normalized();
  Vec3 axisV = Vec3::Cross(normal, axisU);
  auto angle = [&](int index) {
    Vec3 d = vertices[index] - centre;
    double turn = std::atan2(Vec3::Dot(d, axisV), Vec3::Dot(d, axisU));
    // atan2 returns -pi to pi; shifting negatives gives one increasing run from 0 to 2 pi, e.g.
    // -90 degrees becomes 270.
    return turn < 0 ? turn + 2.0 * std::numbers::pi : turn;
  };
  std::sort(face.begin() + 1, face.end(), [&](int a, int b) { return angle(a) < angle(b); });
}

}  // namespace

Polyhedron Polyhedron::FromPlanes(const std::vector<Vec3>& normals) {
  Polyhedron solid;
  solid.normals_ = normals;
  solid.faces_.resize(normals.size());
  const std::size_t n = normals.size();
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j)
      for (std::size_t k = j + 1; k < n; ++k) {
        auto point = Meet(normals[i], normals[j], normals[k]);
        if (point && Inside(*point, normals)) IndexOf(solid.vertices_, *point);
      }
  for (std::size_t f = 0; f < n; ++f) {
    // This test assumes planes at distance 1, so it has to run before any Scale.
    for (std::size_t v = 0; v < solid.vertices_.size(); ++v)
      if (std::abs(Vec3::Dot(normals[f], solid.vertices_[v]) - 1.0) < 1e-6) solid.faces_[f].push_back(static_cast<int>(v));
    if (solid.faces_[f].size() < 3) throw std::runtime_error("polyhedron: a plane does not bound the solid");
    SortAround(solid.faces_[f], solid.vertices_, normals[f]);
  }
  return solid;
}

double Polyhedron::CircumRadius() const {
  double radius = 0.0;
  for (const Vec3& v : vertices_) radius = std::max(radius, v.Length());
  return radius;
}

void Polyhedron::Scale(double factor) {
  for (Vec3& v : vertices_) v = v * factor;
}
