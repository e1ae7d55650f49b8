/*
 * Moves an object's local position along the line between two points as the base tween advances.
 */
#include "engine/ui/PositionTween.h"

#include "engine/core/GameObject.h"

namespace engine {

PositionTween* PositionTween::Begin(GameObject& object, float duration, Vector3 target) {
  PositionTween* tween = FindOrAdd<PositionTween>(object);
  // Must be read before PlayOnce, which applies the starting value at once.
  tween->from = object.transform().localPosition;
  tween->to = target;
  tween->PlayOnce(duration);
  return tween;
}

void PositionTween::OnUpdate(float easedFactor, bool) {
  transform().localPosition = Vector3::LerpUnclamped(from, to, easedFactor);
}

}  // namespace engine
