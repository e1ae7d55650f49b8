#pragma once

#include "engine/core/Vector3.h"

namespace engine {

class Collider;

// One point of a contact as the receiving collider sees it: the normal points away from
// the other collider, towards this one; separation is negative while they overlap.
struct ContactPoint {
  Vector3 point;
  Vector3 normal;
  float separation = 0.0f;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

}  // namespace engine
