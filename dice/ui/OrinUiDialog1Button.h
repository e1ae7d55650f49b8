#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class OrinUiFilter;
namespace engine {
class GameObject;
class LabelWidget;
}  // namespace engine

// A message dialog with one button and one or more pages of text. Its button steps
// through the pages; after the last one the dialog closes (with its filter, when it
// opened one) and sends `func1` by name to `target`, which is activated first. A target
// without such a handler is no error. The dialog pops in: its root grows from 0.8 to 1.
class OrinUiDialog1Button : public engine::Component {
 public:
  ENGINE_MESSAGES(OrinUiDialog1Button)

  static constexpr float kPopInScale = 0.8f;
  static constexpr float kPopInTime = 0.2f;

  engine::Ref<engine::LabelWidget> windowLabel;
  engine::Ref<engine::LabelWidget> button1Label;
  engine::Ref<OrinUiFilter> filter;
  engine::Ref<engine::GameObject> dialogRoot;
  engine::Ref<engine::GameObject> target;
  std::string func1;
  bool isFilter = false;
  std::vector<std::string> textArray;
  int indexText = 0;

  void Open(std::string text, std::string buttonText1, engine::GameObject* messageTarget, std::string message1,
            bool withFilter);
  void Open(std::vector<std::string> pages, std::string buttonText1, engine::GameObject* messageTarget,
            std::string message1, bool withFilter);
  void OpenSub(std::vector<std::string> pages, std::string buttonText1, engine::GameObject* messageTarget,
               std::string message1, bool withFilter);
  void EffectOpen();
  void EffectClose();
  void OnTapButton1();
  // The back key on the open dialog: its last button (a single OK turns the page, as a tap).
  virtual void AnswerBackKey() { OnTapButton1(); }

  bool IsOpen() const;
  // The page shown now; empty when there is none.
  std::string CurrentText() const;
  // The captions of the dialog's buttons, in order.
  virtual std::vector<std::string> ButtonTexts() const;

 protected:
  // Hides the dialog (and its filter, when it opened one) and sends `message` to the target.
  void CloseAndSend(const std::string& message, bool isForceActive);
};
