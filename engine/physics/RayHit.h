#pragma once

#include "engine/core/Vector3.h"

namespace engine {

class Collider;

// Where a ray met a collider: the world point, the surface normal there, the distance
// from the ray's origin and the collider hit.
struct RayHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0.0f;
  Collider* collider = nullptr;
};

}  // namespace engine
