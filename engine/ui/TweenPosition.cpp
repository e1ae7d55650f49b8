/*
 * Moves an object from its current local position to a target; the interpolation is unclamped, so
 * an eased factor outside 0 to 1 overshoots the ends.
 */
#include "engine/ui/TweenPosition.h"

#include "engine/core/GameObject.h"

namespace engine {

TweenPosition* TweenPosition::Begin(GameObject& object, float duration, Vector3 target) {
  TweenPosition* tween = FindOrAdd<TweenPosition>(object);
  tween->from = object.transform().localPosition;
  tween->to = target;
  tween->PlayOnce(duration);
  return tween;
}

void TweenPosition::OnUpdate(float easedFactor, bool) {
  transform().localPosition = Vector3::LerpUnclamped(from, to, easedFactor);
}

}  // namespace engine
