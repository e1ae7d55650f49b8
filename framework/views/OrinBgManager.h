#pragma once

#include "engine/core/Component.h"
#include "framework/views/OrinFadeTexture.h"

// The scenario's background: one dissolving picture, advanced in the late update so that a
// change made by a command during the frame has taken its first fade step when views read it.
class OrinBgManager : public engine::Component {
 public:
  void setBG(OrinFadeTexture::Picture picture) { texture.SetTexture(std::move(picture)); }
  const OrinFadeTexture& Texture() const { return texture; }

 protected:
  void LateUpdate() override { texture.UpdateTime(); }

 private:
  OrinFadeTexture texture;
};
