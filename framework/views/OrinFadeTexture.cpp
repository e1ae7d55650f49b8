#include "framework/views/OrinFadeTexture.h"

#include <utility>

void OrinFadeTexture::SetTexture(Picture picture) {
  // Setting the same picture again, or a second FadeOut, must not restart or cut a running fade.
  if (picture == current) return;
  last = std::exchange(current, std::move(picture));
  fadeOutValue.Init(FADE_OUT_TIME, 1.0f, 0.0f);
}

void OrinFadeTexture::UpdateTime() {
  fadeOutValue.IncTime();
  if (fadeOutValue.IsEnd()) last = nullptr;
}
