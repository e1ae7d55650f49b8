#pragma once

#include <string>
#include <vector>

#include "dice/ui/OrinUiCommon.h"

class OrinUiDialog2Button;
namespace engine {
class TouchBox;
}

// The common dialogs plus the system's own: the back key (Escape in a window). It closes
// what lies on top, as a phone's back key does: the system's permission prompt (denied),
// the quit question (answered "no"), an open dialog (its last button: "no", "cancel", or
// the single "OK"), then the first screen of `backScreens` that is shown. Only from the
// plain table does it ask whether to quit the app. The question sits in front of
// everything, with a touch blocker of its own (`filterGameExit`), so it never disturbs the
// shared filter that another dialog or a guided step may hold open.
class OrinUiSystem : public OrinUiCommon {
 public:
  ENGINE_MESSAGES(OrinUiSystem)

  // A screen the back key closes: while `shown` is active in the hierarchy, the key sends
  // `message` (a handler without an argument) to `receiver`.
  struct BackScreen {
    engine::Ref<engine::GameObject> shown;
    engine::Ref<engine::GameObject> receiver;
    std::string message;
  };

  engine::Ref<OrinUiDialog2Button> dialogGameExit;
  engine::Ref<engine::TouchBox> filterGameExit;
  bool isEnableInputEscape = true;
  // Topmost first: a screen opened over another (the picker over its removal buttons)
  // comes before it.
  std::vector<BackScreen> backScreens;

  void SetEnableInputEscape(bool enable) { isEnableInputEscape = enable; }
  void AddBackScreen(engine::GameObject& shown, engine::GameObject& receiver, std::string message);
  void OnBackKey();
  void OpenDialogExitGame();
  void OnDialogExitGameYes();
  void OnDialogExitGameNo();

 protected:
  void Update() override;

 private:
  bool CloseTopDialog();
  bool CloseTopScreen();
};
