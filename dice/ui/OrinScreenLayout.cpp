/*
 * Clamps the screen's aspect to the allowed range and derives the virtual size and margins from
 * the result.
 */
#include "dice/ui/OrinScreenLayout.h"

#include "engine/core/Rect.h"
#include "engine/device/Screen.h"

OrinScreenLayout OrinScreenLayout::Compute(float a, float d0, float w, float n, int defaultHeight) {
  OrinScreenLayout layout;
  float c = a > w ? w : (a < n ? n : a);
  layout.currentAspectRatio = c;
  layout.currentHeight = defaultHeight;
  // Narrower screens grow in height to keep the width: 0.5625 against 2:3 gives 1137 by 639 for a
  // default of 960.
  if (d0 > c) layout.currentHeight = static_cast<int>(d0 * static_cast<float>(defaultHeight) / c);
  layout.currentWidth = static_cast<int>(c * static_cast<float>(layout.currentHeight));
  // At aspect 1 with a limit of 0.75, each side gets 0.125.
  if (a > c) layout.marginX = (1.0f - c / a) / 2.0f;
  if (a < c) layout.marginY = (1.0f - a / c) / 2.0f;
  return layout;
}

engine::Rect OrinScreenLayout::viewport(float bottom) const {
  return {marginX, bottom, 1.0f - 2.0f * marginX, 1.0f - 2.0f * marginY};
}

float OrinScreenLayout::ScreenAspect() {
  int height = engine::Screen::height();
  return height > 0 ? static_cast<float>(engine::Screen::width()) / static_cast<float>(height) : 1.0f;
}
