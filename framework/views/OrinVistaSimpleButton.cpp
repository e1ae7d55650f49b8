/*
 * Turns press and click messages into a scale animation, a sound and a message to a target object.
 * Awake records the resting scale that OnPress works from, and OnClick hands over to Send. The
 * target, message name, payload and index can be set by Attach or InitListItem, or directly
 * through the public fields.
 */
#include "framework/views/OrinVistaSimpleButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/ScaleTween.h"
#include "engine/ui/WidgetBuilder.h"

void OrinVistaSimpleButton::BindMessages(engine::MessageTable& table) {
  table.Bind("OnPress", &OrinVistaSimpleButton::OnPress);
  table.Bind("OnClick", &OrinVistaSimpleButton::OnClick);
}

void OrinVistaSimpleButton::Awake() {
  if (!tweenTarget) tweenTarget = &gameObject();
  defaultScale = tweenTarget->transform().localScale;
}

void OrinVistaSimpleButton::OnPress(bool isPressed) {
  if (!enabled() || !tweenTarget) return;
  // Both scales derive from the stored resting scale, not the current one, so quick repeated taps
  // cannot make the button drift: a resting scale of 2 gives 1.8 pressed and 2 again on release.
  engine::Vector3 scale = isPressed ? engine::Vector3::Scale(defaultScale, PRESSED_SCALE) : defaultScale;
  engine::ScaleTween* tween = engine::ScaleTween::Begin(*tweenTarget, PRESSED_DURATION, scale);
  tween->method = engine::EaseType::EaseInOutQuad;
}

void OrinVistaSimpleButton::OnClick() {
  DiceSoundManager::PlaySE(se, 1.0f);
  if (enabled()) Send();
}

// An empty name sends nothing, and a missing target becomes the button's own object from then on.
// The std::any holds an OrinVistaSimpleButton*, so a handler must cast to exactly that pointer
// type.
void OrinVistaSimpleButton::Send() {
  if (functionName.empty()) return;
  if (!target) target = &gameObject();
  target->SendMessage(functionName, std::any(this));
}

OrinVistaSimpleButton& OrinVistaSimpleButton::Attach(engine::GameObject& object, engine::Vector2 touchSize,
                                                     engine::GameObject& listTarget, std::string message,
                                                     DiceSoundManager::SE clickSound) {
  engine::WidgetBuilder::AddTouchBox(object, touchSize);
  auto* button = object.AddComponent<OrinVistaSimpleButton>();
  button->target = &listTarget;
  button->functionName = std::move(message);
  button->se = clickSound;
  return *button;
}

// Leaves the message name and payload as they were; the longer overload replaces both.
void OrinVistaSimpleButton::InitListItem(engine::GameObject* listTarget, int itemIndex) {
  target = listTarget;
  index = itemIndex;
}

void OrinVistaSimpleButton::InitListItem(engine::GameObject* listTarget, std::string message, std::any payload,
                                         int itemIndex) {
  target = listTarget;
  functionName = std::move(message);
  data = std::move(payload);
  index = itemIndex;
}
