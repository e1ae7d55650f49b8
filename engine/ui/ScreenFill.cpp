/*
 * Sizes the object's widget by carrying two opposite corners of the camera's view into the
 * object's local space and taking their distance along each axis.
 */
#include "engine/ui/ScreenFill.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetCamera.h"

namespace engine {

void ScreenFill::Refit() {
  Widget* widget = gameObject().GetComponent<Widget>();
  Camera* view = uiCamera.get();
  if (!view) {
    WidgetCamera* current = WidgetCamera::current(scene());
    view = current ? current->camera() : nullptr;
  }
  if (!widget || !view) return;
  // Both corners are taken at this object's depth, since a perspective view covers a different
  // extent at each distance.
  float depth = view->WorldToScreenPoint(transform().position()).z;
  Vector3 lowerLeft = transform().InverseTransformPoint(view->ViewportToWorldPoint({0, 0, depth}));
  Vector3 upperRight = transform().InverseTransformPoint(view->ViewportToWorldPoint({1, 1, depth}));
  float width = upperRight.x - lowerLeft.x;
  float height = upperRight.y - lowerLeft.y;
  widget->SetDimensions(width < 0.0f ? -width : width, height < 0.0f ? -height : height);
}

}  // namespace engine
