/*
 * Supplies eight d8 face directions of length about 0.94, which Die::GetValue normalizes; side 9
 * gives the zero vector that ends its loop.
 */
#include "dice/Die_d8.h"

#include <array>

namespace {

// Face n at index n - 1.
constexpr std::array<engine::Vector3, 8> kFaces = {{
    {0.0f, -0.8f, 0.5f},
    {0.8f, 0.0f, -0.5f},
    {0.8f, 0.0f, 0.5f},
    {0.0f, -0.8f, -0.5f},
    {0.0f, 0.8f, 0.5f},
    {-0.8f, 0.0f, -0.5f},
    {-0.8f, 0.0f, 0.5f},
    {0.0f, 0.8f, -0.5f},
}};

}  // namespace

engine::Vector3 Die_d8::HitVector(int side) const {
  if (side < 1 || side > static_cast<int>(kFaces.size())) return engine::Vector3::zero();
  return kFaces[static_cast<std::size_t>(side - 1)];
}
