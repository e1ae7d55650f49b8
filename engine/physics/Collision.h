#pragma once

#include "engine/core/Vector3.h"
#include "engine/physics/ContactList.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// What a collision message tells its receiver about the other side.
struct Collision {
  GameObject* gameObject = nullptr;  // the other collider's object
  Collider* collider = nullptr;      // the other collider
  Rigidbody* rigidbody = nullptr;    // the other collider's body, null when it is static
  // The other side's velocity minus this side's, taken before the step that made contact.
  Vector3 relativeVelocity;
  ContactList contacts;
};

}  // namespace engine
