#pragma once

#include <vector>

#include "tools/bake/Vec3.h"

// A convex solid given as the intersection of half-spaces n·x <= 1 (unit normals n):
// its corners and, per plane, the corners of its face in counter-clockwise order seen
// from outside.
class Polyhedron {
 public:
  static Polyhedron FromPlanes(const std::vector<Vec3>& normals);

  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<Vec3>& normals() const { return normals_; }
  // faces()[i] lies on the plane of normals()[i].
  const std::vector<std::vector<int>>& faces() const { return faces_; }
  double CircumRadius() const;
  // Multiplies all corner positions; the face planes move with them.
  void Scale(double factor);

 private:
  std::vector<Vec3> vertices_;
  std::vector<Vec3> normals_;
  std::vector<std::vector<int>> faces_;
};
