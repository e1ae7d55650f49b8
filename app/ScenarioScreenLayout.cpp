/*
 * Fits the screen's width-dependent widgets to the current aspect ratio, working in units where
 * the height is fixed and x = 0 is the centre.
 */
#include "app/ScenarioScreenLayout.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/TouchBox.h"

float ScenarioScreenLayout::VirtualWidth() {
  // At least 1, so a screen height of zero cannot divide by zero.
  int height = std::max(1, engine::Screen::height());
  // A 1080 by 1920 screen gives 0.5625 of the virtual height.
  return kVirtualHeight * static_cast<float>(engine::Screen::width()) / static_cast<float>(height);
}

float ScenarioScreenLayout::MessageWidth(float virtualWidth) {
  return std::min(virtualWidth - 2.0f * kMargin, kMessageMaxWidth);
}

void ScenarioScreenLayout::Apply() {
  const float width = VirtualWidth();
  const float message = MessageWidth(width);
  for (engine::SpriteWidget* ground : {titleGround.get(), backlogGround.get()}) {
    if (ground) ground->SetDimensions(width, kVirtualHeight);
  }
  if (messagePlate) messagePlate->SetDimensions(message, kMessageHeight);
  if (messageTouch) {
    // Keeps the tap area on the plate, which rises from its bottom pivot.
    messageTouch->size = {message, kMessageHeight, 0.0f};
    messageTouch->center = {0.0f, kMessageHeight * 0.5f, 0.0f};
  }
  const float left = -message * 0.5f + kTextInset;
  if (messageText) {
    messageText->width = message - 2.0f * kTextInset;
    messageText->transform().localPosition.x = left;
  }
  if (nameText) nameText->transform().localPosition.x = left;
}
