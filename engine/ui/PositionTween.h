#pragma once

#include "engine/core/Vector3.h"
#include "engine/ui/PropertyTween.h"

namespace engine {

// Tweens the object's local position from `from` to `to`.
class PositionTween : public PropertyTween {
 public:
  Vector3 from;
  Vector3 to;

  // Starts (or restarts) the object's tween from its current local position to `target`.
  static PositionTween* Begin(GameObject& object, float duration, Vector3 target);

 protected:
  void OnUpdate(float easedFactor, bool finished) override;
};

}  // namespace engine
