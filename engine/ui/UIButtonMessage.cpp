/*
 * Turns the press, release or click that the trigger selects into a named message. It goes to the
 * target, or to the object itself when none is set; a disabled component or empty name sends
 * nothing.
 */
#include "engine/ui/UIButtonMessage.h"

#include "engine/core/GameObject.h"

namespace engine {

void UIButtonMessage::BindMessages(MessageTable& table) {
  table.Bind("OnPress", &UIButtonMessage::OnPress);
  table.Bind("OnClick", &UIButtonMessage::OnClick);
}

void UIButtonMessage::OnPress(bool pressed) {
  if ((pressed && trigger == Trigger::OnPress) || (!pressed && trigger == Trigger::OnRelease)) Send();
}

void UIButtonMessage::OnClick() {
  if (trigger == Trigger::OnClick) Send();
}

void UIButtonMessage::Send() {
  if (!isActiveAndEnabled() || functionName.empty()) return;
  GameObject* receiver = target ? target.get() : &gameObject();
  receiver->SendMessage(functionName);
}

}  // namespace engine
