/*
 * Writes each child's local x and y from its place in a filtered, optionally sorted list, keeping
 * z; Update runs this only when the flag asks.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

void GridLayout::Reposition() {
  repositionNow = false;
  std::vector<Transform*> children;
  for (Transform* child : transform().children()) {
    if (!hideInactive || child->gameObject().activeSelf()) children.push_back(child);
  }
  if (sorted) {
    // The stable sort keeps children with equal names in their child order.
    std::stable_sort(children.begin(), children.end(),
                     [](const Transform* a, const Transform* b) { return a->gameObject().name < b->gameObject().name; });
  }
  int along = 0;
  int across = 0;
  for (Transform* child : children) {
    float x = static_cast<float>(arrangement == Arrangement::Horizontal ? along : across) * cellWidth;
    float y = -static_cast<float>(arrangement == Arrangement::Horizontal ? across : along) * cellHeight;
    child->localPosition = Vector3(x, y, child->localPosition.z);
    // With maxPerLine 3, the fourth child gets along 0, across 1; at 0 the line never breaks.
    if (++along >= maxPerLine && maxPerLine > 0) {
      along = 0;
      ++across;
    }
  }
}

void GridLayout::Update() {
  if (repositionNow) Reposition();
}

}  // namespace engine
