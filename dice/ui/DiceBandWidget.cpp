/*
 * Prefers the assigned widget over the one on the marker's own object, and returns it only if it
 * is enabled and active in the hierarchy.
 */
#include "dice/ui/DiceBandWidget.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Widget.h"

const engine::Widget* DiceBandWidget::shownWidget() const {
  const engine::Widget* shown = widget ? widget.get() : gameObject().GetComponent<engine::Widget>();
  if (!shown || !shown->enabled() || !shown->gameObject().activeInHierarchy()) return nullptr;
  return shown;
}
