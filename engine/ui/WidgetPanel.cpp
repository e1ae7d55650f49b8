/*
 * Works out a panel's clip window: clipRect applies the offset and turns centre and size into
 * corner and size, and both the point test and the screen rectangle start from it, so they agree
 * on the window.
 */
#include "engine/ui/WidgetPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace engine {

void WidgetPanel::SetClipRect(Vector2 center, Vector2 size) {
  clipCenter = center;
  clipSize = size;
}

// Centre (0, 0), offset (0, -40) and size (100, 100) give the corner (-50, -90).
Rect WidgetPanel::clipRect() const {
  Vector2 center = clipCenter + clipOffset;
  return {center.x - clipSize.x * 0.5f, center.y - clipSize.y * 0.5f, clipSize.x, clipSize.y};
}

bool WidgetPanel::Contains(Vector3 worldPoint) const {
  if (!IsClipping()) return true;
  Vector3 local = transform().InverseTransformPoint(worldPoint);
  Rect r = clipRect();
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

std::optional<Rect> WidgetPanel::ScreenClip(const Camera& camera) const {
  if (!IsClipping()) return std::nullopt;
  Rect r = clipRect();
  const Transform& t = transform();
  return camera.WorldToScreenBounds({t.TransformPoint({r.xMin(), r.yMin(), 0}), t.TransformPoint({r.xMax(), r.yMin(), 0}),
                                     t.TransformPoint({r.xMax(), r.yMax(), 0}), t.TransformPoint({r.xMin(), r.yMax(), 0})});
}

}  // namespace engine
