/*
 * Passes requests for dialogs and for the busy state on to the scene's modal pieces, which are
 * reached through one shared instance. Awake claims that instance and OnDestroy releases it, so
 * static callers must expect null outside that span. Each piece is optional, and a request for one
 * that isn't set does nothing.
 */
#include "dice/ui/OrinUiCommon.h"

#include <utility>

#include "dice/ui/OrinUiDialog1Button.h"
#include "dice/ui/OrinUiDialog2Button.h"
#include "dice/ui/OrinUiDialog3Button.h"
#include "dice/ui/OrinUiFilter.h"
#include "dice/ui/OrinUiIndicatorIcon.h"
#include "engine/core/SingleInstance.h"
#include "engine/ui/Localization.h"
#include "framework/files/OrinToolKit.h"
#include "shell/OrinText.h"

using Instance = engine::SingleInstance<OrinUiCommon>;

OrinUiCommon* OrinUiCommon::GetInstance() { return Instance::Get(); }

void OrinUiCommon::Awake() { Instance::Claim(this); }

void OrinUiCommon::OnDestroy() { Instance::Release(this); }

void OrinUiCommon::OpenDialog1Button(std::string text, std::string buttonText1, engine::GameObject* target,
                                     std::string func1, bool isFilter) {
  if (dialog1Button) dialog1Button->Open(std::move(text), std::move(buttonText1), target, std::move(func1), isFilter);
}

void OrinUiCommon::OpenDialog1Button(std::vector<std::string> textArray, std::string buttonText1,
                                     engine::GameObject* target, std::string func1, bool isFilter) {
  if (dialog1Button) {
    dialog1Button->Open(std::move(textArray), std::move(buttonText1), target, std::move(func1), isFilter);
  }
}

void OrinUiCommon::OpenDialog2Button(std::string text, std::string buttonText1, std::string buttonText2,
                                     engine::GameObject* target, std::string func1, std::string func2,
                                     bool isFilter) {
  // Without the dialog neither message is sent, so a caller that waits for an answer gets none;
  // AskFirst checks for this case beforehand.
  if (!dialog2Button) return;
  dialog2Button->Open(std::move(text), std::move(buttonText1), std::move(buttonText2), target, std::move(func1),
                      std::move(func2), isFilter);
}

void OrinUiCommon::OpenDialog3Button(std::string text, std::string buttonText1, std::string buttonText2,
                                     std::string buttonText3, engine::GameObject* target, std::string func1,
                                     std::string func2, std::string func3, bool isFilter) {
  if (!dialog3Button) return;
  dialog3Button->Open(std::move(text), std::move(buttonText1), std::move(buttonText2), std::move(buttonText3), target,
                      std::move(func1), std::move(func2), std::move(func3), isFilter);
}

void OrinUiCommon::OpenDialogYesNo(std::string text, engine::GameObject* target, std::string yesFunc,
                                   std::string noFunc, bool isFilter) {
  // Yes must stay the first button and No the second: the back key answers a two-button dialog
  // with its second button, so it counts as No.
  OpenDialog2Button(std::move(text), OrinText::GetText(OrinText::TYPE::YES), OrinText::GetText(OrinText::TYPE::NO),
                    target, std::move(yesFunc), std::move(noFunc), isFilter);
}

void OrinUiCommon::AskFirst(const std::string& questionKey, engine::GameObject& target, const std::string& yesFunc) {
  OrinUiCommon* common = GetInstance();
  // The dialog is tested here as well as the instance, because OpenDialogYesNo would drop the
  // question silently and the requested action would be lost.
  if (!common || !common->dialog2Button) {
    OrinToolKit::SafeSendMessage(&target, yesFunc, false);
    return;
  }
  common->OpenDialogYesNo(engine::Localization::Get(questionKey), &target, yesFunc, "", true);
}

void OrinUiCommon::StartWaitLoading() {
  // Passing false asks for the dimming picture too; true would only block touches.
  if (filter) filter->Open(false);
  if (indicator) indicator->StartLoading();
}

void OrinUiCommon::StopWaitLoading() {
  // Filter openings are not counted, so this one Close ends the wait even after several starts,
  // and also takes down the same filter if a dialog had opened it.
  if (filter) filter->Close();
  if (indicator) indicator->StopLoading();
}
