#pragma once

#include "dice/ui/OrinUiDialog1Button.h"

// The message dialog with a second button. Buttons 2 and up do not page: they close the
// dialog and send their message to the target as it is (an inactive target stays so).
class OrinUiDialog2Button : public OrinUiDialog1Button {
 public:
  ENGINE_MESSAGES(OrinUiDialog2Button)

  engine::Ref<engine::LabelWidget> button2Label;
  std::string func2;

  void Open(std::string text, std::string buttonText1, std::string buttonText2, engine::GameObject* messageTarget,
            std::string message1, std::string message2, bool withFilter);
  void OnTapButton2();
  void AnswerBackKey() override { OnTapButton2(); }

  std::vector<std::string> ButtonTexts() const override;

 protected:
  void SetSecondButton(std::string buttonText2, std::string message2);
};
