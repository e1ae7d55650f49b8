/*
 * Looks up the face directions of a d20 in a fixed table; Die::GetValue asks for sides from 1
 * upwards and normalizes each answer, so entries need not have unit length.
 */
#include "dice/Die_d20.h"

#include <array>

namespace {

// Face n at index n - 1.
constexpr std::array<engine::Vector3, 20> kFaces = {{
    {0.0f, -0.97f, 0.2f},     {0.0f, 0.59f, -0.8f},    {0.55f, -0.19f, 0.79f},  {-0.9f, 0.35f, -0.17f},
    {-0.29f, -0.55f, -0.75f}, {-0.35f, 0.48f, 0.79f},  {0.55f, -0.75f, -0.17f}, {0.6f, 0.77f, 0.16f},
    {-0.55f, -0.15f, 0.75f},  {0.9f, 0.35f, -0.14f},   {-0.9f, -0.35f, 0.21f},  {0.62f, 0.16f, -0.765f},
    {-0.55f, -0.83f, -0.13f}, {-0.55f, 0.81f, 0.15f},  {0.42f, -0.46f, -0.75f}, {0.35f, 0.48f, 0.8f},
    {0.94f, -0.29f, 0.14f},   {-0.55f, 0.15f, -0.81f}, {0.0f, -0.55f, 0.81f},   {0.0f, 1.0f, -0.2f},
}};

}  // namespace

engine::Vector3 Die_d20::HitVector(int side) const {
  // Side 21 yields zero, which ends the loop in GetValue.
  if (side < 1 || side > static_cast<int>(kFaces.size())) return engine::Vector3::zero();
  return kFaces[static_cast<std::size_t>(side - 1)];
}
