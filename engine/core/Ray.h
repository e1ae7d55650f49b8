#pragma once

#include "engine/core/Vector3.h"

namespace engine {

// Half line from an origin along a unit direction.
struct Ray {
  Vector3 origin;
  Vector3 direction{0, 0, 1};

  constexpr Ray() = default;
  Ray(Vector3 from, Vector3 towards) : origin(from), direction(towards.normalized()) {}

  constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
