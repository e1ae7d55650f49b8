/*
 * Fades an object by writing the alpha of its widget, or of its panel when it has no widget. Begin
 * sets the two ends and starts the run; OnUpdate writes the value between them.
 */
#include "engine/ui/AlphaTween.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/ui/WidgetPanel.h"
#include "engine/ui/Widget.h"

namespace engine {

AlphaTween* AlphaTween::Begin(GameObject& object, float duration, float target) {
  AlphaTween* tween = FindOrAdd<AlphaTween>(object);
  // Starting from the present alpha lets a new fade take over mid-way without a jump.
  tween->from = tween->value();
  tween->to = target;
  tween->PlayOnce(duration);
  return tween;
}

float AlphaTween::value() const {
  if (const auto* widget = gameObject().GetComponent<Widget>()) return widget->alpha;
  if (const auto* panel = gameObject().GetComponent<WidgetPanel>()) return panel->alpha;
  return 1.0f;
}

// Does nothing when the object has neither.
void AlphaTween::SetValue(float alpha) {
  if (auto* widget = gameObject().GetComponent<Widget>()) {
    widget->alpha = alpha;
  } else if (auto* panel = gameObject().GetComponent<WidgetPanel>()) {
    panel->alpha = alpha;
  }
}

void AlphaTween::OnUpdate(float easedFactor, bool) { SetValue(MathUtil::LerpUnclamped(from, to, easedFactor)); }

}  // namespace engine
