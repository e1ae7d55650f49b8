#pragma once

#include "dice/ui/OrinUiCommon.h"

class OrinUiDialog2Button;
namespace engine {
class TouchBox;
}

// The common dialogs plus the system's own: the back key (Escape in a window) asks
// whether to quit the app. The question sits in front of everything, with a touch
// blocker of its own (`filterGameExit`), so it never disturbs the shared filter that
// another dialog or a guided step may hold open. Yes quits; No puts the back key back.
class OrinUiSystem : public OrinUiCommon {
 public:
  ENGINE_MESSAGES(OrinUiSystem)

  engine::Ref<OrinUiDialog2Button> dialogGameExit;
  engine::Ref<engine::TouchBox> filterGameExit;
  bool isEnableInputEscape = true;

  void SetEnableInputEscape(bool enable) { isEnableInputEscape = enable; }
  void OpenDialogExitGame();
  void OnDialogExitGameYes();
  void OnDialogExitGameNo();

 protected:
  void Update() override;
};
