/*
 * Drives the platform's activity indicator and, separately, a repeating timer that turns an
 * optional icon. The timer does not look at isLoading.
 */
#include "dice/ui/OrinUiIndicatorIcon.h"

#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/device/ActivityIndicator.h"
#include "engine/ui/SpriteWidget.h"

void OrinUiIndicatorIcon::BindMessages(engine::MessageTable& table) {
  table.Bind("RotIcon", &OrinUiIndicatorIcon::RotIcon);
}

void OrinUiIndicatorIcon::Awake() { engine::ActivityIndicator::SetStyle(engine::ActivityIndicator::Style::Small); }

void OrinUiIndicatorIcon::Start() {
  // A zero or negative interval starts no timer.
  if (icon && animTime > 0.0f) InvokeEvery("RotIcon", animTime, animTime);
}

void OrinUiIndicatorIcon::StartLoading() {
  if (isLoading) return;
  isLoading = true;
  engine::ActivityIndicator::Start();
}

void OrinUiIndicatorIcon::StopLoading() {
  if (!isLoading) return;
  isLoading = false;
  engine::ActivityIndicator::Stop();
}

void OrinUiIndicatorIcon::RotIcon() {
  if (icon) icon->transform().localRotation = engine::Quaternion::Euler(0.0f, 0.0f, rotZ);
  // Added after use, so the first step shows the starting angle. At 36 degrees a step, ten steps
  // make a full turn.
  rotZ += animRotZ;
}
