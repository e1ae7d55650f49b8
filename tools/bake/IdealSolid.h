#pragma once

#include <vector>

#include "tools/bake/DieKind.h"

// The unit reading directions of the ideal solid of each kind, in a canonical pose:
// face normals, or for the four-sided die its vertex directions.
class IdealSolid {
 public:
  // The ten-sided die (a pentagonal trapezohedron) is a family of solids; `slope` is
  // the axial component of its face normals. The other kinds ignore it.
  static std::vector<Vec3> Directions(DieKind kind, double slope = 0.0);
};
