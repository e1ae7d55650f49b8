/*
 * Scales an object from its current local scale to a target, with unclamped interpolation so that
 * easing may overshoot either end.
 */
#include "engine/ui/TweenScale.h"

#include "engine/core/GameObject.h"

namespace engine {

TweenScale* TweenScale::Begin(GameObject& object, float duration, Vector3 target) {
  TweenScale* tween = FindOrAdd<TweenScale>(object);
  tween->from = object.transform().localScale;
  tween->to = target;
  tween->PlayOnce(duration);
  return tween;
}

void TweenScale::OnUpdate(float easedFactor, bool) {
  transform().localScale = Vector3::LerpUnclamped(from, to, easedFactor);
}

}  // namespace engine
