/*
 * Moves a clipped panel by finger, then by momentum, then by a spring. Drag measures a speed while
 * the finger is down; after release Update runs Coast until that speed is spent, and only then
 * Approach, which closes a pending centring or, without one, the gap to the window's edges. These
 * motions all go through MoveRelative, which shifts the transform and the clip offset by opposite
 * amounts so that the window stays still.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/WidgetCamera.h"
#include "engine/ui/WidgetPanel.h"
#include "engine/ui/Widget.h"

namespace engine {

namespace {

constexpr float kStopSpeed = 1.0f;       // units per second below which coasting ends
constexpr float kCloseEnough = 0.5f;     // units within which springing snaps into place
constexpr float kEdgeBrake = 0.5f;       // momentum kept per frame while past an edge

}  // namespace

WidgetPanel* ScrollView::panel() const { return gameObject().GetComponent<WidgetPanel>(); }

Vector3 ScrollView::Restrict(Vector3 offset) const {
  if (movement == Movement::Horizontal) offset.y = 0.0f;
  if (movement == Movement::Vertical) offset.x = 0.0f;
  offset.z = 0.0f;
  return offset;
}

void ScrollView::MoveRelative(Vector3 offset) {
  offset = Restrict(offset);
  transform().localPosition += offset;
  if (WidgetPanel* clip = panel()) clip->clipOffset -= Vector2(offset.x, offset.y);
}

Rect ScrollView::viewBounds() const {
  WidgetPanel* clip = panel();
  return clip ? clip->clipRect() : Rect();
}

Rect ScrollView::contentBounds() const {
  bool any = false;
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (Widget* widget : gameObject().GetComponentsInChildren<Widget>()) {
    for (const Vector3& corner : widget->worldCorners()) {
      Vector3 local = transform().InverseTransformPoint(corner);
      // The first corner seeds the bounds; starting from zero would stretch them to the origin.
      // Without widgets the result is an empty rectangle at 0, 0.
      if (!any) {
        minX = maxX = local.x;
        minY = maxY = local.y;
        any = true;
      }
      minX = std::min(minX, local.x);
      maxX = std::max(maxX, local.x);
      minY = std::min(minY, local.y);
      maxY = std::max(maxY, local.y);
    }
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

Vector3 ScrollView::ConstrainOffset() const {
  Rect content = contentBounds();
  Rect view = viewBounds();
  float dx = 0.0f;
  // Content that fits is aligned to the left edge. With a window from -100 to 100, content from
  // -80 to 300 gives dx = -20, and content from -400 to 60 takes the second branch with dx = 40.
  if (content.width <= view.width || content.xMin() > view.xMin()) {
    dx = view.xMin() - content.xMin();
  } else if (content.xMax() < view.xMax()) {
    dx = view.xMax() - content.xMax();
  }
  float dy = 0.0f;
  // Vertically the top edge takes that role, so short content hangs from the top.
  if (content.height <= view.height || content.yMax() < view.yMax()) {
    dy = view.yMax() - content.yMax();
  } else if (content.yMin() > view.yMin()) {
    dy = view.yMin() - content.yMin();
  }
  return Restrict(Vector3(dx, dy, 0.0f));
}

void ScrollView::Press(bool pressed) {
  pressed_ = pressed;
  // A press halts coasting and drops a pending centring; a release leaves the speed gathered by
  // Drag for Update to use.
  if (pressed) {
    velocity_ = Vector3::zero();
    centering_.reset();
    movedSincePress_ = false;
  }
}

void ScrollView::Drag(Vector2 screenDelta) {
  WidgetCamera* uiCamera = WidgetCamera::current(scene());
  Camera* view = uiCamera ? uiCamera->camera() : nullptr;
  Transform* parent = transform().parent();
  if (!view) return;
  Vector2 at = WidgetCamera::currentTouch().position;
  float depth = view->WorldToScreenPoint(transform().position()).z;
  // The finger's previous and present points are projected at the panel's depth and brought into
  // the parent's space, because localPosition is measured there.
  Vector3 from = view->ScreenToWorldPoint(Vector3(at.x - screenDelta.x, at.y - screenDelta.y, depth));
  Vector3 to = view->ScreenToWorldPoint(Vector3(at.x, at.y, depth));
  Vector3 offset = parent ? parent->InverseTransformPoint(to) - parent->InverseTransformPoint(from) : to - from;
  offset = Restrict(offset);
  if (restrictWithinPanel && ConstrainOffset().sqrMagnitude() > 1.0f) offset *= 0.5f;  // resist past the edge
  MoveRelative(offset);
  // The floor keeps a frame time of zero from dividing by zero.
  float dt = std::max(scene().time().unscaledDeltaTime(), 1e-3f);
  // Half old, half new speed, so one uneven frame does not decide the throw: from rest, 10 units
  // in 0.02 s is 500 per second, of which 250 is stored.
  velocity_ = Vector3::Lerp(velocity_, offset / dt, 0.5f);
  movedSincePress_ = true;
}

void ScrollView::ResetPosition() {
  velocity_ = Vector3::zero();
  centering_.reset();
  Rect content = contentBounds();
  Rect view = viewBounds();
  MoveRelative(Vector3(view.xMin() - content.xMin(), view.yMax() - content.yMax(), 0.0f));
}

Transform* ScrollView::NearestToCenter() const {
  const GameObject& root = centerRoot ? *centerRoot : gameObject();
  Vector2 center = viewBounds().center();
  Transform* nearest = nullptr;
  float best = 0.0f;
  for (Transform* child : root.transform().children()) {
    if (!child->gameObject().activeInHierarchy()) continue;
    Vector3 local = transform().InverseTransformPoint(child->position());
    // Only the scrolling axis counts, so an item off to the side is not treated as farther away.
    Vector3 gap = Restrict(Vector3(center.x - local.x, center.y - local.y, 0.0f));
    if (!nearest || gap.sqrMagnitude() < best) {
      nearest = child;
      best = gap.sqrMagnitude();
    }
  }
  return nearest;
}

void ScrollView::CenterOn(Transform& target, bool immediate) {
  Vector2 center = viewBounds().center();
  Vector3 local = transform().InverseTransformPoint(target.position());
  Vector3 offset = Restrict(Vector3(center.x - local.x, center.y - local.y, 0.0f));
  velocity_ = Vector3::zero();
  centerTarget_ = &target.gameObject();
  if (immediate) {
    MoveRelative(offset);
    centering_.reset();
    // Runs over a copy, so a callback may change onCenter.
    for (auto& callback : std::vector(onCenter)) callback(target);
    return;
  }
  centering_ = offset;
}

void ScrollView::Coast(float dt) {
  MoveRelative(velocity_ * dt);
  bool pastEdge = restrictWithinPanel && ConstrainOffset().sqrMagnitude() > 1.0f;
  // The exponential fades equally at different frame rates: strength 6 over 0.1 s leaves about 55%
  // of the speed.
  velocity_ *= pastEdge ? kEdgeBrake : std::exp(-dampenStrength * dt);
  if (velocity_.magnitude() >= kStopSpeed) return;
  velocity_ = Vector3::zero();
  // The flag lets one drag lead to one snap. It is cleared first, and CenterOn then leaves the
  // remaining way to Approach.
  if (snapToCenter && movedSincePress_) {
    movedSincePress_ = false;
    if (Transform* nearest = NearestToCenter()) CenterOn(*nearest);
  }
}

// Closes a pending centring or the gap to the panel's edges a share at a time.
void ScrollView::Approach(float dt) {
  // Capped at 1, so a long frame lands on the goal instead of passing it. Strength 13 at 0.02 s
  // closes 26% of the gap.
  float share = std::min(1.0f, dt * springStrength);
  if (centering_) {
    Vector3 step = centering_->magnitude() <= kCloseEnough ? *centering_ : *centering_ * share;
    MoveRelative(step);
    *centering_ -= step;
    if (centering_->sqrMagnitude() < 1e-8f) {
      // Cleared before the callbacks, so one that calls CenterOn keeps its new centring.
      centering_.reset();
      if (GameObject* target = centerTarget_.get()) {
        for (auto& callback : std::vector(onCenter)) callback(target->transform());
      }
    }
    return;
  }
  if (!restrictWithinPanel) return;
  Vector3 gap = ConstrainOffset();
  if (gap.sqrMagnitude() < 1e-8f) return;
  MoveRelative(gap.magnitude() <= kCloseEnough ? gap : gap * share);
}

void ScrollView::Update() {
  if (pressed_) return;
  float dt = scene().time().unscaledDeltaTime();
  if (velocity_.sqrMagnitude() > 0.0f) {
    Coast(dt);
    return;
  }
  Approach(dt);
}

}  // namespace engine
