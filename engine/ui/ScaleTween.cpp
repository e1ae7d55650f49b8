/*
 * Starts a scale tween on an object and writes the blended scale at each tween update.
 */
#include "engine/ui/ScaleTween.h"

#include "engine/core/GameObject.h"

namespace engine {

ScaleTween* ScaleTween::Begin(GameObject& object, float duration, Vector3 target) {
  ScaleTween* tween = FindOrAdd<ScaleTween>(object);
  // Read at each start, so a restart midway continues from the scale now shown.
  tween->from = object.transform().localScale;
  tween->to = target;
  tween->PlayOnce(duration);
  return tween;
}

void ScaleTween::OnUpdate(float easedFactor, bool) {
  // Unclamped, so an easing that leaves 0 to 1 can overshoot the target.
  transform().localScale = Vector3::LerpUnclamped(from, to, easedFactor);
}

}  // namespace engine
