#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteWidget;
}

// The busy indicator: starts and stops the platform's activity indicator (the small
// style, set at creation), once each however often it is asked. Where a scene gives it an
// icon of its own, the icon turns by `animRotZ` degrees every `animTime` seconds.
class OrinUiIndicatorIcon : public engine::Component {
 public:
  ENGINE_MESSAGES(OrinUiIndicatorIcon)

  engine::Ref<engine::SpriteWidget> icon;
  float animTime = 1.0f / 12.0f;
  float animRotZ = 36.0f;
  bool isLoading = false;
  float rotZ = 0.0f;

  void StartLoading();
  void StopLoading();
  // One step of the spinning icon.
  void RotIcon();

 protected:
  void Awake() override;
  void Start() override;
};
