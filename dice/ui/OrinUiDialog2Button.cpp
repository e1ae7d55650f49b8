/*
 * Adds a second button to the paged dialog by storing its caption and message, then handing the
 * rest to the base class. Button 1 keeps its inherited behaviour, and with a single page its first
 * tap closes.
 */
#include "dice/ui/OrinUiDialog2Button.h"

#include <utility>

#include "engine/ui/LabelWidget.h"

void OrinUiDialog2Button::BindMessages(engine::MessageTable& table) {
  // Without the base call, "OnTapButton1" would not be bound for this type.
  OrinUiDialog1Button::BindMessages(table);
  table.Bind("OnTapButton2", &OrinUiDialog2Button::OnTapButton2);
}

void OrinUiDialog2Button::Open(std::string text, std::string buttonText1, std::string buttonText2,
                               engine::GameObject* messageTarget, std::string message1, std::string message2,
                               bool withFilter) {
  // Set before OpenSub, which makes the dialog visible.
  SetSecondButton(std::move(buttonText2), std::move(message2));
  OpenSub({std::move(text)}, std::move(buttonText1), messageTarget, std::move(message1), withFilter);
}

void OrinUiDialog2Button::SetSecondButton(std::string buttonText2, std::string message2) {
  if (button2Label) button2Label->SetText(std::move(buttonText2));
  func2 = std::move(message2);
}

void OrinUiDialog2Button::OnTapButton2() { CloseAndSend(func2, false); }

std::vector<std::string> OrinUiDialog2Button::ButtonTexts() const {
  std::vector<std::string> texts = OrinUiDialog1Button::ButtonTexts();
  texts.push_back(button2Label ? button2Label->text() : std::string());
  return texts;
}
