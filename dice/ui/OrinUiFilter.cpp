/*
 * Blocks the screen by switching its own object on and the touch gestures off, and reverses both
 * on closing.
 */
#include "dice/ui/OrinUiFilter.h"

#include "engine/core/GameObject.h"
#include "engine/gesture/TouchGestures.h"
#include "engine/ui/SpriteWidget.h"

void OrinUiFilter::Open(bool isHide) {
  if (engine::TouchGestures::instance()) engine::TouchGestures::SetEnabled(false);
  gameObject().SetActive(true);
  // Set on each opening, because Close leaves the sprite as the last Open put it.
  if (auto* dimming = gameObject().GetComponent<engine::SpriteWidget>()) dimming->SetEnabled(!isHide);
}

void OrinUiFilter::Close() {
  if (engine::TouchGestures::instance()) engine::TouchGestures::SetEnabled(true);
  gameObject().SetActive(false);
}

bool OrinUiFilter::IsOpen() const { return gameObject().activeSelf(); }

bool OrinUiFilter::IsDimmed() const {
  const auto* dimming = gameObject().GetComponent<engine::SpriteWidget>();
  return IsOpen() && dimming && dimming->enabled();
}
