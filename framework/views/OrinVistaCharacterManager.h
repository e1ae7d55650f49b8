#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class OrinCharacterManager;
class OrinVistaFadeTexture;

// Mirrors the current character's dissolving portrait into its fade view every frame; with
// no current character the view's widgets stay as they are. The speaker's name is the
// message window's.
class OrinVistaCharacterManager : public engine::Component {
 public:
  engine::Ref<OrinCharacterManager> characterManager;
  engine::Ref<OrinVistaFadeTexture> texture;

 protected:
  void Update() override;
};
