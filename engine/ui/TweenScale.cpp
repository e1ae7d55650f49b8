#include "engine/ui/TweenScale.h"

#include "engine/core/GameObject.h"

namespace engine {

TweenScale* TweenScale::Begin(GameObject& object, float duration, Vector3 target) {
  TweenScale* tween = object.GetComponent<TweenScale>();
  if (!tween) tween = object.AddComponent<TweenScale>();
  tween->from = object.transform().localScale;
  tween->to = target;
  tween->duration = duration;
  tween->style = Style::Once;
  tween->Play(true);
  tween->ResetToBeginning();
  if (duration <= 0.0f) {
    tween->Sample(1.0f, true);
    tween->SetEnabled(false);
  }
  return tween;
}

void TweenScale::OnUpdate(float easedFactor, bool) {
  transform().localScale = Vector3::LerpUnclamped(from, to, easedFactor);
}

}  // namespace engine
