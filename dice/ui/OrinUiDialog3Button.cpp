/*
 * Extends the two-button dialog with one more caption and message, again filled in before OpenSub
 * shows the dialog. Closing and sending stay in the base class.
 */
#include "dice/ui/OrinUiDialog3Button.h"

#include <utility>

#include "engine/ui/LabelWidget.h"

void OrinUiDialog3Button::BindMessages(engine::MessageTable& table) {
  // Chains down to the one-button dialog, so all three tap handlers are bound.
  OrinUiDialog2Button::BindMessages(table);
  table.Bind("OnTapButton3", &OrinUiDialog3Button::OnTapButton3);
}

void OrinUiDialog3Button::Open(std::string text, std::string buttonText1, std::string buttonText2,
                               std::string buttonText3, engine::GameObject* messageTarget, std::string message1,
                               std::string message2, std::string message3, bool withFilter) {
  SetSecondButton(std::move(buttonText2), std::move(message2));
  if (button3Label) button3Label->SetText(std::move(buttonText3));
  func3 = std::move(message3);
  OpenSub({std::move(text)}, std::move(buttonText1), messageTarget, std::move(message1), withFilter);
}

void OrinUiDialog3Button::OnTapButton3() { CloseAndSend(func3, false); }

std::vector<std::string> OrinUiDialog3Button::ButtonTexts() const {
  std::vector<std::string> texts = OrinUiDialog2Button::ButtonTexts();
  // A missing label adds an empty string, so the caption of button 3 stays at index 2.
  texts.push_back(button3Label ? button3Label->text() : std::string());
  return texts;
}
