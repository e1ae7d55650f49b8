/*
 * Steps one stored centre from icon to icon, so positions come out in call order.
 */
#include "history/IconRowLayout.h"

IconRowLayout::IconRowLayout(float left, float top, float iconWidth, float iconHeight, float rowWidth)
    : left_(left),
      iconWidth_(iconWidth),
      iconHeight_(iconHeight),
      rowWidth_(rowWidth),
      centre_(left + iconWidth * 0.5f, top, 0.0f) {}

engine::Vector3 IconRowLayout::Next() {
  if (count_ > 0) {
    centre_.x += iconWidth_;
    // With left 0, width 100 and row width 250, the third centre, 250, would end at 300 and wraps.
    if (iconWidth_ * 0.5f + (centre_.x - left_) > rowWidth_) {
      centre_.x = left_ + iconWidth_ * 0.5f;
      centre_.y -= iconHeight_;
      ++row_;
    }
  }
  ++count_;
  return centre_;
}
