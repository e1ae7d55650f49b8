#pragma once

#include <memory>

#include "framework/views/OrinFadeValue.h"

namespace engine {
class Image;
}

// A picture that changes with a dissolve: the new picture (`current`) shows at once and the
// previous one (`last`) stays over it for FADE_OUT_TIME while its opacity
// (`fadeOutValue`) falls from 1 to 0. A view draws `last` above `current` with that alpha.
class OrinFadeTexture {
 public:
  using Picture = std::shared_ptr<const engine::Image>;

  static constexpr float FADE_OUT_TIME = 0.2f;

  // Nothing when `picture` already is the current one; otherwise the current one starts to
  // fade out, and a picture still fading from an earlier change is dropped at once.
  void SetTexture(Picture picture);
  // Fades the current picture out to nothing.
  void FadeOut() { SetTexture(nullptr); }
  // Once per frame: advances the fade and drops `last` when it has ended.
  void UpdateTime();

  const Picture& Current() const { return current; }
  const Picture& Last() const { return last; }
  const OrinFadeValue& FadeOutValue() const { return fadeOutValue; }

 private:
  Picture current;
  Picture last;
  OrinFadeValue fadeOutValue;
};
