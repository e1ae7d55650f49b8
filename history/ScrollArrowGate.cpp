#include "history/ScrollArrowGate.h"

#include "dice/DiceScrollAllow.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ScrollView.h"

bool ScrollArrowGate::MoreToScroll() const {
  const engine::ScrollView* view = list.get();
  if (!view) return false;
  engine::Rect content = view->contentBounds();
  engine::Rect window = view->viewBounds();
  if (view->movement == engine::ScrollView::Movement::Horizontal) return content.xMax() > window.xMax() + kSlack;
  return content.yMin() < window.yMin() - kSlack;
}

// After the arrow's own update, so what it showed this frame is taken back at once.
void ScrollArrowGate::LateUpdate() {
  DiceScrollAllow* shown = arrow.get();
  if (!shown) return;
  bool more = MoreToScroll();
  shown->SetEnabled(more);
  if (more) return;
  shown->isLastView = false;
  if (shown->viewRoot) shown->viewRoot->SetActive(false);
}
