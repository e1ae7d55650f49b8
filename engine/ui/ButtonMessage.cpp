/*
 * Turns press and click messages on its object into one named message, sent when the event matches
 * the trigger.
 */
#include "engine/ui/ButtonMessage.h"

#include "engine/core/GameObject.h"

namespace engine {

void ButtonMessage::BindMessages(MessageTable& table) {
  table.Bind("OnPress", &ButtonMessage::OnPress);
  table.Bind("OnClick", &ButtonMessage::OnClick);
}

void ButtonMessage::OnPress(bool pressed) {
  if ((pressed && trigger == Trigger::OnPress) || (!pressed && trigger == Trigger::OnRelease)) Send();
}

void ButtonMessage::OnClick() {
  if (trigger == Trigger::OnClick) Send();
}

void ButtonMessage::Send() {
  // Checked at sending time, so a disabled component or an empty name stays silent.
  if (!isActiveAndEnabled() || functionName.empty()) return;
  GameObject* receiver = target ? target.get() : &gameObject();
  receiver->SendMessage(functionName);
}

}  // namespace engine
