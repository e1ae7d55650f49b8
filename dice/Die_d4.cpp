#include "dice/Die_d4.h"

#include <array>

namespace {

// Face n at index n - 1. The four-sided die is read at its top vertex: each entry is the
// direction of the vertex whose number counts.
constexpr std::array<engine::Vector3, 4> kFaces = {{
    {0.81f, 0.47f, -0.33f},
    {0.0f, -0.94f, -0.33f},
    {-0.81f, 0.47f, -0.33f},
    {0.0f, 0.0f, 0.99f},
}};

}  // namespace

engine::Vector3 Die_d4::HitVector(int side) const {
  if (side < 1 || side > static_cast<int>(kFaces.size())) return engine::Vector3::zero();
  return kFaces[static_cast<std::size_t>(side - 1)];
}
