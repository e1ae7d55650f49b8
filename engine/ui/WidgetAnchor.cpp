/*
 * Places an object at a point of a container widget or, without one, of the camera's view at the
 * object's depth. With neither a container nor a camera it stays where it is.
 */
#include "engine/ui/WidgetAnchor.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/WidgetCamera.h"

namespace engine {

void WidgetAnchor::Reposition() {
  std::array<Vector3, 4> corners;  // lower left, lower right, upper right, upper left
  if (Widget* widget = container.get()) {
    corners = widget->worldCorners();
  } else {
    Camera* view = uiCamera.get();
    if (!view) {
      WidgetCamera* current = WidgetCamera::current(scene());
      view = current ? current->camera() : nullptr;
    }
    if (!view) return;
    corners = view->ViewportCornersAtDepthOf(transform().position());
  }
  Vector2 at = Widget::PivotOffset(side) + relativeOffset;
  // The point is measured along the lower and left edges, so (1, 1) is the upper right corner even
  // when the rectangle is rotated.
  Vector3 world = corners[0] + (corners[1] - corners[0]) * at.x + (corners[3] - corners[0]) * at.y;
  Transform* parent = transform().parent();
  Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
  Vector3& position = transform().localPosition;
  // The pixel offset is added in the parent's units, and local z is kept.
  position = Vector3(local.x + pixelOffset.x, local.y + pixelOffset.y, position.z);
}

}  // namespace engine
