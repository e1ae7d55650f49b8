#pragma once

#include "dice/IDiceFavorite.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class DiceMain;
namespace engine {
class SpriteWidget;
}

// The main screen's indicator of whether the table's set is bookmarked. It refreshes when
// it first becomes active, whenever it is enabled, when tapped (a tap toggles nothing),
// and when the table asks after building a set.
class DiceFavorite : public engine::Component, public IDiceFavorite {
 public:
  ENGINE_MESSAGES(DiceFavorite)

  engine::Ref<DiceMain> main;
  engine::Ref<engine::SpriteWidget> sprite;
  engine::Color colorOn{1.0f, 0.80f, 0.20f, 1.0f};
  engine::Color colorOff{1.0f, 1.0f, 1.0f, 0.25f};

  void UpdateSprite() override;
  // What the indicator shows since its last refresh.
  bool IsOn() const { return isOn; }

 protected:
  void OnEnable() override { UpdateSprite(); }
  void Start() override { UpdateSprite(); }

 private:
  bool isOn = false;
};
