#include "tools/bake/IdealSolid.h"

#include <cmath>
#include <numbers>

namespace {

std::vector<Vec3> Normalize(std::vector<Vec3> directions) {
  for (Vec3& direction : directions) direction = direction.Normalized();
  return directions;
}

// (a, b, c) and its cyclic permutations.
void AddCyclic(std::vector<Vec3>& out, double a, double b, double c) {
  out.push_back({a, b, c});
  out.push_back({b, c, a});
  out.push_back({c, a, b});
}

std::vector<Vec3> Tetrahedron() { return Normalize({{1, 1, 1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}}); }

std::vector<Vec3> Cube() { return {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}; }

std::vector<Vec3> Octahedron() {
  std::vector<Vec3> out;
  for (int x : {-1, 1})
    for (int y : {-1, 1})
      for (int z : {-1, 1}) out.push_back({double(x), double(y), double(z)});
  return Normalize(out);
}

// Face normals of the dodecahedron point at the vertices of an icosahedron.
std::vector<Vec3> Dodecahedron() {
  const double phi = std::numbers::phi;
  std::vector<Vec3> out;
  for (int s1 : {-1, 1})
    for (int s2 : {-1, 1}) AddCyclic(out, 0, s1 * 1.0, s2 * phi);
  return Normalize(out);
}

// Face normals of the icosahedron point at the vertices of a dodecahedron.
std::vector<Vec3> Icosahedron() {
  const double phi = std::numbers::phi;
  std::vector<Vec3> out = Octahedron();
  for (int s1 : {-1, 1})
    for (int s2 : {-1, 1}) AddCyclic(out, 0, s1 / phi, s2 * phi);
  return Normalize(out);
}

// Five faces around the upper pole and five, turned by half a step, around the lower.
std::vector<Vec3> Trapezohedron(double slope) {
  const double radial = std::sqrt(1.0 - slope * slope);
  std::vector<Vec3> out;
  for (int k = 0; k < 5; ++k) {
    double upper = 2.0 * std::numbers::pi * k / 5.0;
    double lower = upper + std::numbers::pi / 5.0;
    out.push_back({radial * std::cos(upper), radial * std::sin(upper), slope});
    out.push_back({radial * std::cos(lower), radial * std::sin(lower), -slope});
  }
  return out;
}

}  // namespace

std::vector<Vec3> IdealSolid::Directions(DieKind kind, double slope) {
  switch (kind) {
    case DieKind::d4: return Tetrahedron();
    case DieKind::d6: return Cube();
    case DieKind::d8: return Octahedron();
    case DieKind::d10: return Trapezohedron(slope);
    case DieKind::d12: return Dodecahedron();
    case DieKind::d20: return Icosahedron();
  }
  return {};
}
