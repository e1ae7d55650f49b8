/*
 * Supplies the six axis directions of a d6; side 7 gives the zero vector, which ends the face loop
 * in Die::GetValue.
 */
#include "dice/Die_d6.h"

#include <array>

namespace {

// Face n at index n - 1.
constexpr std::array<engine::Vector3, 6> kFaces = {{
    {0.0f, 0.0f, 1.0f},
    {0.0f, -1.0f, 0.0f},
    {-1.0f, 0.0f, 0.0f},
    {1.0f, 0.0f, 0.0f},
    {0.0f, 1.0f, 0.0f},
    {0.0f, 0.0f, -1.0f},
}};

}  // namespace

engine::Vector3 Die_d6::HitVector(int side) const {
  if (side < 1 || side > static_cast<int>(kFaces.size())) return engine::Vector3::zero();
  return kFaces[static_cast<std::size_t>(side - 1)];
}
