/*
 * Keeps a value from 0 to 1 and shows it as a fill width and a thumb position. Touches go through
 * SetValue, which leaves clamping, snapping, storing and redrawing to SetValueWithoutNotify and
 * then calls the listeners only if the stored value differs.
 */
#include "engine/ui/SliderWidget.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/WidgetCamera.h"
#include "engine/ui/Widget.h"

namespace engine {

void SliderWidget::BindMessages(MessageTable& table) {
  table.Bind("OnPress", &SliderWidget::OnPress);
  table.Bind("OnDrag", &SliderWidget::OnDrag);
}

void SliderWidget::SetValue(float newValue) {
  float before = value_;
  SetValueWithoutNotify(newValue);
  if (value_ == before) return;
  for (auto& callback : std::vector(onChange)) callback(value_);
}

void SliderWidget::SetValueWithoutNotify(float newValue) {
  newValue = MathUtil::Clamp01(newValue);
  // Five stops make four gaps, so 0.6 becomes round(2.4) / 4 = 0.5. With one stop or fewer the
  // value stays continuous and nothing is divided by zero.
  if (numberOfSteps > 1) {
    float stops = static_cast<float>(numberOfSteps - 1);
    newValue = std::round(newValue * stops) / stops;
  }
  value_ = newValue;
  Refresh();
}

void SliderWidget::OnPress(bool pressed) {
  if (pressed) SetFromTouch();
}

void SliderWidget::OnDrag(Vector2) { SetFromTouch(); }

// Where the finger is along the track, from its left edge (0) to its right edge (1).
void SliderWidget::SetFromTouch() {
  Widget* track = background.get();
  WidgetCamera* uiCamera = WidgetCamera::current(scene());
  Camera* view = uiCamera ? uiCamera->camera() : nullptr;
  if (!track || !view || !isActiveAndEnabled()) return;
  Vector2 at = WidgetCamera::currentTouch().position;
  float depth = view->WorldToScreenPoint(track->transform().position()).z;
  Vector3 local = track->transform().InverseTransformPoint(view->ScreenToWorldPoint(Vector3(at.x, at.y, depth)));
  Rect range = track->localRect();
  if (range.width <= 0.0f) return;
  // On a track from -100 with width 200, a local x of 50 gives 0.75. A finger beyond either end is
  // clamped by SetValue.
  SetValue((local.x - range.xMin()) / range.width);
}

void SliderWidget::Refresh() {
  Widget* track = background.get();
  if (Widget* fill = foreground.get()) {
    // Captured once, while still negative: without a track it comes from the fill's own width,
    // which the next line overwrites, so reading it again would shrink the bar.
    if (fullWidth_ < 0.0f) fullWidth_ = track ? track->width : fill->width;
    fill->width = fullWidth_ * value_;
  }
  if (GameObject* knob = thumb.get(); knob && track) {
    Rect range = track->localRect();
    Vector3 world = track->transform().TransformPoint(Vector3(range.xMin() + range.width * value_, range.center().y, 0));
    Transform* parent = knob->transform().parent();
    // The thumb may hang under another parent than the track, so the point travels through world
    // space.
    Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
    knob->transform().localPosition = Vector3(local.x, local.y, knob->transform().localPosition.z);
  }
}

}  // namespace engine
