/*
 * Forwards press and drag messages to a scroll view, and forwards nothing while this component is
 * inactive or disabled.
 */
#include "engine/ui/ScrollDragArea.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ScrollView.h"

namespace engine {

void ScrollDragArea::BindMessages(MessageTable& table) {
  table.Bind("OnPress", &ScrollDragArea::OnPress);
  table.Bind("OnDrag", &ScrollDragArea::OnDrag);
}

ScrollView* ScrollDragArea::target() {
  // The result is kept in the public reference, so the parents are searched only while it is
  // empty.
  if (!scrollView) scrollView = gameObject().GetComponentInParent<ScrollView>();
  return scrollView.get();
}

void ScrollDragArea::OnPress(bool pressed) {
  if (ScrollView* view = isActiveAndEnabled() ? target() : nullptr) view->Press(pressed);
}

void ScrollDragArea::OnDrag(Vector2 delta) {
  if (ScrollView* view = isActiveAndEnabled() ? target() : nullptr) view->Drag(delta);
}

}  // namespace engine
