#include "engine/ui/TweenPosition.h"

#include "engine/core/GameObject.h"

namespace engine {

TweenPosition* TweenPosition::Begin(GameObject& object, float duration, Vector3 target) {
  TweenPosition* tween = object.GetComponent<TweenPosition>();
  if (!tween) tween = object.AddComponent<TweenPosition>();
  tween->from = object.transform().localPosition;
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

void TweenPosition::OnUpdate(float easedFactor, bool) {
  transform().localPosition = Vector3::LerpUnclamped(from, to, easedFactor);
}

}  // namespace engine
