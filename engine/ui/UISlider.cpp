/*
 * Maps a touch on the track to a value from 0 to 1 and shows it as the fill's width and the
 * thumb's position. Touch messages go through SetFromTouch to SetValue, which clamps, snaps,
 * redraws and then notifies listeners.
 */
#include "engine/ui/UISlider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIWidget.h"

namespace engine {

void UISlider::BindMessages(MessageTable& table) {
  table.Bind("OnPress", &UISlider::OnPress);
  table.Bind("OnDrag", &UISlider::OnDrag);
}

void UISlider::SetValue(float newValue) {
  newValue = Mathf::Clamp01(newValue);
  if (numberOfSteps > 1) {
    float stops = static_cast<float>(numberOfSteps - 1);
    // Five steps leave four intervals: 0.6 becomes 2.4, rounds to 2 and is stored as 0.5.
    newValue = std::round(newValue * stops) / stops;
  }
  bool changed = newValue != value_;
  value_ = newValue;
  Refresh();
  if (!changed) return;
  // The loop runs over a copy, so a callback may change onChange without invalidating the
  // iteration.
  for (auto& callback : std::vector(onChange)) callback(value_);
}

void UISlider::OnPress(bool pressed) {
  if (pressed) SetFromTouch();
}

void UISlider::OnDrag(Vector2) { SetFromTouch(); }

// Where the finger is along the track, from its left edge (0) to its right edge (1).
void UISlider::SetFromTouch() {
  UIWidget* track = background.get();
  UICamera* uiCamera = UICamera::current(scene());
  Camera* view = uiCamera ? uiCamera->camera() : nullptr;
  if (!track || !view || !isActiveAndEnabled()) return;
  Vector2 at = UICamera::currentTouch().position;
  // The screen point is unprojected at the track's own depth, so that it lands level with the
  // track.
  float depth = view->WorldToScreenPoint(track->transform().position()).z;
  Vector3 local = track->transform().InverseTransformPoint(view->ScreenToWorldPoint(Vector3(at.x, at.y, depth)));
  Rect range = track->localRect();
  if (range.width <= 0.0f) return;
  // With a left edge of -100 and a width of 200, local x 50 gives 0.75. Touches past the ends are
  // clamped in SetValue.
  SetValue((local.x - range.xMin()) / range.width);
}

void UISlider::Refresh() {
  UIWidget* track = background.get();
  if (UIWidget* fill = foreground.get()) {
    // A negative fullWidth_ means not measured yet. It is taken before the fill is first resized,
    // as the fill's width later holds the scaled value.
    if (fullWidth_ < 0.0f) fullWidth_ = track ? track->width : fill->width;
    fill->width = fullWidth_ * value_;
  }
  if (GameObject* knob = thumb.get(); knob && track) {
    Rect range = track->localRect();
    // The point goes through world space because the thumb may have a different parent from the
    // track.
    Vector3 world = track->transform().TransformPoint(Vector3(range.xMin() + range.width * value_, range.center().y, 0));
    Transform* parent = knob->transform().parent();
    Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
    knob->transform().localPosition = Vector3(local.x, local.y, knob->transform().localPosition.z);
  }
}

}  // namespace engine
