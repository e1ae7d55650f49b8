/*
 * Holds the rectangle, pivot and alpha arithmetic that widgets share, and a list of the enabled
 * ones. localRect derives the rectangle from the pivot and size, and both worldCorners and Fill
 * build on it. OnEnable and OnDisable maintain one list for all scenes, which ActiveWidgets
 * filters by scene.
 */
#include "engine/ui/Widget.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/WidgetPanel.h"

namespace engine {

namespace {

std::vector<Widget*>& registry() {
  static std::vector<Widget*> widgets;
  return widgets;
}

}  // namespace

// One counter serves all scenes; each widget takes its number when its fields are initialised and
// keeps it when disabled and enabled again.
long long Widget::NextCreationOrder() {
  static long long next = 0;
  return next++;
}

Vector2 Widget::PivotOffset(Pivot value) {
  switch (value) {
    case Pivot::TopLeft: return {0.0f, 1.0f};
    case Pivot::Top: return {0.5f, 1.0f};
    case Pivot::TopRight: return {1.0f, 1.0f};
    case Pivot::Left: return {0.0f, 0.5f};
    case Pivot::Center: return {0.5f, 0.5f};
    case Pivot::Right: return {1.0f, 0.5f};
    case Pivot::BottomLeft: return {0.0f, 0.0f};
    case Pivot::Bottom: return {0.5f, 0.0f};
    case Pivot::BottomRight: return {1.0f, 0.0f};
  }
  return {0.5f, 0.5f};
}

// Negative sizes become 0, so the rectangle is never turned inside out by this call.
void Widget::SetDimensions(float newWidth, float newHeight) {
  width = std::max(newWidth, 0.0f);
  height = std::max(newHeight, 0.0f);
}

void Widget::SetPivotKeepingRect(Pivot newPivot) {
  Vector2 before = pivotOffset();
  Vector2 after = PivotOffset(newPivot);
  pivot = newPivot;
  // Going from Center to Left at width 200 shifts the origin by -100. The shift is in the widget's
  // units but localPosition is in its parent's, hence the local scale.
  Vector3 shift((after.x - before.x) * width, (after.y - before.y) * height, 0.0f);
  transform().localPosition += Vector3::Scale(shift, transform().localScale);
}

Rect Widget::localRect() const {
  Vector2 offset = pivotOffset();
  // The origin is at the pivot: TopLeft at 200 x 50 gives x from 0 to 200 and y from -50 to 0.
  return {-offset.x * width, -offset.y * height, width, height};
}

std::array<Vector3, 4> Widget::worldCorners() const {
  Rect r = localRect();
  const Transform& t = transform();
  return {t.TransformPoint({r.xMin(), r.yMin(), 0}), t.TransformPoint({r.xMax(), r.yMin(), 0}),
          t.TransformPoint({r.xMax(), r.yMax(), 0}), t.TransformPoint({r.xMin(), r.yMax(), 0})};
}

float Widget::finalAlpha() const {
  float result = color.a * alpha;
  // The walk starts at the widget's own object, so a panel there counts too. Nested panels
  // multiply: two at 0.5 leave a quarter.
  for (const Transform* current = &transform(); current; current = current->parent()) {
    if (const WidgetPanel* enclosing = current->gameObject().GetComponent<WidgetPanel>()) result *= enclosing->alpha;
  }
  return result;
}

WidgetPanel* Widget::panel() const { return gameObject().GetComponentInParent<WidgetPanel>(); }

// The default is a single quad without a texture over the whole rectangle. It carries the plain
// colour; the fade from finalAlpha is not applied here.
void Widget::Fill(std::vector<UIQuad>& quads) {
  Rect r = localRect();
  UIQuad quad;
  quad.corners = {Vector2{r.xMin(), r.yMin()}, Vector2{r.xMax(), r.yMin()}, Vector2{r.xMax(), r.yMax()},
                  Vector2{r.xMin(), r.yMax()}};
  quad.uvs = {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}};
  quad.color = color;
  quads.push_back(quad);
}

std::vector<Widget*> Widget::ActiveWidgets(const Scene& scene) {
  std::vector<Widget*> found;
  for (Widget* widget : registry()) {
    if (&widget->scene() == &scene) found.push_back(widget);
  }
  return found;
}

// Enabling appends, so a widget switched off and on again moves to the end of the list.
void Widget::OnEnable() { registry().push_back(this); }

void Widget::OnDisable() { std::erase(registry(), this); }

}  // namespace engine
