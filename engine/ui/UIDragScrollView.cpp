/*
 * Passes press and drag messages on to a scroll view while the component is active and enabled.
 */
#include "engine/ui/UIDragScrollView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIScrollView.h"

namespace engine {

void UIDragScrollView::BindMessages(MessageTable& table) {
  table.Bind("OnPress", &UIDragScrollView::OnPress);
  table.Bind("OnDrag", &UIDragScrollView::OnDrag);
}

UIScrollView* UIDragScrollView::target() {
  // The search runs only while the reference is empty, so a view once found is kept even if the
  // object moves under another.
  if (!scrollView) scrollView = gameObject().GetComponentInParent<UIScrollView>();
  return scrollView.get();
}

void UIDragScrollView::OnPress(bool pressed) {
  if (UIScrollView* view = isActiveAndEnabled() ? target() : nullptr) view->Press(pressed);
}

void UIDragScrollView::OnDrag(Vector2 delta) {
  if (UIScrollView* view = isActiveAndEnabled() ? target() : nullptr) view->Drag(delta);
}

}  // namespace engine
