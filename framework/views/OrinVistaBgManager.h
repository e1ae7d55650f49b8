#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class OrinBgManager;
class OrinVistaFadeTexture;

// Mirrors the background's dissolving picture into its fade view every frame.
class OrinVistaBgManager : public engine::Component {
 public:
  engine::Ref<OrinBgManager> bgManager;
  engine::Ref<OrinVistaFadeTexture> texture;

 protected:
  void Update() override;
};
