#pragma once

#include "engine/core/Vector2.h"

namespace engine {

class GameObject;

// What a touch callback is told: the object picked under the finger when the touch
// began (null when nothing pickable was hit; still null-safe if it was destroyed since)
// and where the finger is, in screen pixels with the origin at the bottom left.
struct Gesture {
  GameObject* pickedObject = nullptr;
  Vector2 position;
  Vector2 startPosition;
  Vector2 deltaPosition;  // moved since the previous callback
  float actionTime = 0.0f;  // seconds since the touch began
};

}  // namespace engine
