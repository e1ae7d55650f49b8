#include "dice/Die_d10.h"

#include <array>

namespace {

// Face n at index n - 1; face 10 is the face marked 0 (00 on the tens die).
constexpr std::array<engine::Vector3, 10> kFaces = {{
    {0.4f, -0.7f, 0.7f},
    {0.4f, 0.7f, -0.7f},
    {-0.7f, 0.2f, 0.7f},
    {0.0f, -0.7f, -0.7f},
    {0.0f, 0.7f, 0.7f},
    {0.7f, -0.2f, -0.7f},
    {-0.4f, -0.7f, 0.7f},
    {-0.4f, 0.7f, -0.7f},
    {0.7f, 0.2f, 0.7f},
    {-0.7f, -0.2f, -0.7f},
}};

}  // namespace

engine::Vector3 Die_d10::HitVector(int side) const {
  if (side < 1 || side > static_cast<int>(kFaces.size())) return engine::Vector3::zero();
  return kFaces[static_cast<std::size_t>(side - 1)];
}
