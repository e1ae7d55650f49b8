#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class OrinUiDialog1Button;
class OrinUiDialog2Button;
class OrinUiDialog3Button;
class OrinUiFilter;
class OrinUiIndicatorIcon;
namespace engine {
class GameObject;
}

// The scene-wide access point to the shared modal pieces: the message dialogs with one,
// two and three buttons, the filter and the busy indicator. One per scene: a second one
// logs "シングルトンが多重起動されています" and removes itself. Dialogs call back by
// handler name on a target object; a target without the handler is no error.
class OrinUiCommon : public engine::Component {
 public:
  engine::Ref<OrinUiDialog1Button> dialog1Button;
  engine::Ref<OrinUiDialog2Button> dialog2Button;
  engine::Ref<OrinUiDialog3Button> dialog3Button;
  engine::Ref<OrinUiFilter> filter;
  engine::Ref<OrinUiIndicatorIcon> indicator;

  // The scene's instance; null when there is none.
  static OrinUiCommon* GetInstance();

  void OpenDialog1Button(std::string text, std::string buttonText1, engine::GameObject* target, std::string func1,
                         bool isFilter);
  void OpenDialog1Button(std::vector<std::string> textArray, std::string buttonText1, engine::GameObject* target,
                         std::string func1, bool isFilter);
  void OpenDialog2Button(std::string text, std::string buttonText1, std::string buttonText2,
                         engine::GameObject* target, std::string func1, std::string func2, bool isFilter);
  void OpenDialog3Button(std::string text, std::string buttonText1, std::string buttonText2, std::string buttonText3,
                         engine::GameObject* target, std::string func1, std::string func2, std::string func3,
                         bool isFilter);
  // The two-button dialog with the localized captions YES (sends yesFunc) and NO (noFunc).
  void OpenDialogYesNo(std::string text, engine::GameObject* target, std::string yesFunc, std::string noFunc,
                       bool isFilter);
  // Before a tap that destroys something: the yes/no dialog over the dimmed screen asks the
  // localized text under `questionKey`; yes sends `yesFunc` to `target`, no changes nothing.
  // A scene without the dialogs has no one to ask: `yesFunc` is sent at once.
  static void AskFirst(const std::string& questionKey, engine::GameObject& target, const std::string& yesFunc);
  // The dimming filter and the busy indicator, and back.
  void StartWaitLoading();
  void StopWaitLoading();

 protected:
  void Awake() override;
  void OnDestroy() override;
};
