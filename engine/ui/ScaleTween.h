#pragma once

#include "engine/core/Vector3.h"
#include "engine/ui/PropertyTween.h"

namespace engine {

// Tweens the object's local scale from `from` to `to`.
class ScaleTween : public PropertyTween {
 public:
  Vector3 from;
  Vector3 to;

  // Starts (or restarts) the object's tween from its current local scale to `target`.
  static ScaleTween* Begin(GameObject& object, float duration, Vector3 target);

 protected:
  void OnUpdate(float easedFactor, bool finished) override;
};

}  // namespace engine
