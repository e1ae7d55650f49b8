/*
 * Adds a third choice to the two-button dialog: Open takes a caption and a message for each
 * button, and the back key now answers with the third button instead of the second.
 */
#pragma once

#include "dice/ui/OrinUiDialog2Button.h"

// The message dialog with a third button.
class OrinUiDialog3Button : public OrinUiDialog2Button {
 public:
  ENGINE_MESSAGES(OrinUiDialog3Button)

  engine::Ref<engine::LabelWidget> button3Label;
  std::string func3;

  void Open(std::string text, std::string buttonText1, std::string buttonText2, std::string buttonText3,
            engine::GameObject* messageTarget, std::string message1, std::string message2, std::string message3,
            bool withFilter);
  void OnTapButton3();
  void AnswerBackKey() override { OnTapButton3(); }

  std::vector<std::string> ButtonTexts() const override;
};
