#pragma once

#include <any>
#include <string>

#include "dice/DiceSoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class GameObject;
struct Vector2;
}

// The framework's tappable item: it shrinks a little while pressed, plays its click
// sound and sends `functionName` with itself as the argument to `target`. One handler on
// a list serves all of its items and tells them apart by `index`.
class OrinVistaSimpleButton : public engine::Component {
 public:
  ENGINE_MESSAGES(OrinVistaSimpleButton)

  static constexpr engine::Vector3 PRESSED_SCALE{0.9f, 0.9f, 0.9f};
  static constexpr float PRESSED_DURATION = 0.2f;

  DiceSoundManager::SE se = DiceSoundManager::SE::DECIDE;
  engine::Ref<engine::GameObject> target;
  std::string functionName = "OnTap";
  int index = 0;
  std::any data;
  engine::Ref<engine::GameObject> tweenTarget;
  engine::Vector3 defaultScale = engine::Vector3::one();

  // The toolkit's press event: shrink while pressed, grow back when released.
  void OnPress(bool isPressed);
  // The toolkit's click event: the sound always, the message only when enabled.
  void OnClick();
  void Send();

  // Makes `object` a button: a touch box of `touchSize` virtual units and a simple button
  // that sends `functionName` to `listTarget` with click sound `clickSound`.
  static OrinVistaSimpleButton& Attach(engine::GameObject& object, engine::Vector2 touchSize,
                                       engine::GameObject& listTarget, std::string message, DiceSoundManager::SE clickSound);

  void InitListItem(engine::GameObject* listTarget, int itemIndex);
  void InitListItem(engine::GameObject* listTarget, std::string message, std::any payload, int itemIndex);

 protected:
  void Awake() override;
};
