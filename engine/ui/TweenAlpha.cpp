/*
 * Fades the alpha of the object's widget, or of its panel when it has no widget. Begin starts at
 * the current alpha, and each update writes the interpolated value back through SetValue.
 */
#include "engine/ui/TweenAlpha.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

namespace engine {

TweenAlpha* TweenAlpha::Begin(GameObject& object, float duration, float target) {
  TweenAlpha* tween = FindOrAdd<TweenAlpha>(object);
  tween->from = tween->value();
  tween->to = target;
  tween->PlayOnce(duration);
  return tween;
}

float TweenAlpha::value() const {
  // The lookup order must match SetValue, or a fade would start from one component's alpha and
  // change the other's.
  if (const auto* widget = gameObject().GetComponent<UIWidget>()) return widget->alpha;
  if (const auto* panel = gameObject().GetComponent<UIPanel>()) return panel->alpha;
  return 1.0f;
}

void TweenAlpha::SetValue(float alpha) {
  if (auto* widget = gameObject().GetComponent<UIWidget>()) {
    widget->alpha = alpha;
  } else if (auto* panel = gameObject().GetComponent<UIPanel>()) {
    panel->alpha = alpha;
  }
}

void TweenAlpha::OnUpdate(float easedFactor, bool) { SetValue(Mathf::LerpUnclamped(from, to, easedFactor)); }

}  // namespace engine
