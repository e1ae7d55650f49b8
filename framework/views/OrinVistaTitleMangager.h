#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class OrinMainEngine;
class OrinVistaSimpleButton;
namespace engine {
class GameObject;
}

// The scenario engine's entry point: the title screen (this component's object) until the
// player starts, then the game screen with the engine started on a setting file. With
// `isDebugBoot` the game starts before the first frame and the title never shows. Load,
// album and configuration are not offered yet: their buttons log "工事中".
class OrinVistaTitleMangager : public engine::Component {
 public:
  ENGINE_MESSAGES(OrinVistaTitleMangager)

  bool isDebugBoot = false;
  std::string urlGame;
  std::string urlTest;
  engine::Ref<OrinMainEngine> engine;
  engine::Ref<engine::GameObject> gameView;

  void StartGame(const std::string& url);
  void OnTapStart(OrinVistaSimpleButton* button);
  void OnTapTest(OrinVistaSimpleButton* button);
  void OnTapLoad(OrinVistaSimpleButton* button);
  void OnTapAlbum(OrinVistaSimpleButton* button);
  void OnTapConfig(OrinVistaSimpleButton* button);

 protected:
  void Start() override;
};
