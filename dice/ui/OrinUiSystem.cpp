/*
 * Turns each press of the back key into at most one action and runs the quit question. Update
 * polls the key and OnBackKey offers it to one candidate after another until one takes it. Opening
 * the question switches isEnableInputEscape off and the blocker on; the handlers bound by name
 * take the answer.
 */
#include "dice/ui/OrinUiSystem.h"

#include <utility>

#include "dice/ui/OrinUiDialog3Button.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/device/Input.h"
#include "engine/device/Permission.h"
#include "engine/ui/TouchBox.h"
#include "framework/files/OrinToolKit.h"
#include "shell/OrinText.h"

// These names must match the strings OpenDialogExitGame hands to the dialog, which calls back by
// name.
void OrinUiSystem::BindMessages(engine::MessageTable& table) {
  table.Bind("OnDialogExitGameYes", &OrinUiSystem::OnDialogExitGameYes);
  table.Bind("OnDialogExitGameNo", &OrinUiSystem::OnDialogExitGameNo);
}

void OrinUiSystem::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) OnBackKey();
}

void OrinUiSystem::AddBackScreen(engine::GameObject& shown, engine::GameObject& receiver, std::string message) {
  backScreens.push_back({&shown, &receiver, std::move(message)});
}

void OrinUiSystem::OnBackKey() {
  // The system's own prompt takes the key first, as on a phone: back there is a denial.
  if (engine::Permission::prompted()) {
    engine::Permission::AnswerPrompt(engine::Permission::Answer::Deny);
    return;
  }
  // Tested before isEnableInputEscape, since opening the question clears that flag; the other way
  // round the key could not answer it.
  if (dialogGameExit && dialogGameExit->IsOpen()) {
    dialogGameExit->AnswerBackKey();
    return;
  }
  if (!isEnableInputEscape) return;
  // The short circuit lets one press close a dialog or a screen, but not both.
  if (CloseTopDialog() || CloseTopScreen()) return;
  // Where the app cannot end itself (a page), the plain table keeps the key.
  if (engine::Application::offersQuit()) OpenDialogExitGame();
}

bool OrinUiSystem::CloseTopDialog() {
  // The casts give the list one element type; the virtual AnswerBackKey still picks each dialog's
  // own last button.
  for (OrinUiDialog1Button* dialog : {static_cast<OrinUiDialog1Button*>(dialog3Button.get()),
                                      static_cast<OrinUiDialog1Button*>(dialog2Button.get()), dialog1Button.get()}) {
    if (dialog && dialog->IsOpen()) {
      dialog->AnswerBackKey();
      return true;
    }
  }
  return false;
}

bool OrinUiSystem::CloseTopScreen() {
  for (const BackScreen& screen : backScreens) {
    // The first shown entry uses up the key, whatever its receiver does with the message.
    if (screen.shown && screen.shown->activeInHierarchy()) {
      OrinToolKit::SafeSendMessage(screen.receiver.get(), screen.message, false);
      return true;
    }
  }
  return false;
}

void OrinUiSystem::OpenDialogExitGame() {
  // Leaving before the flag is cleared keeps the back key working when there is no dialog to
  // switch it on again.
  if (!dialogGameExit) return;
  isEnableInputEscape = false;
  if (filterGameExit) filterGameExit->gameObject().SetActive(true);
  dialogGameExit->Open(OrinText::GetText(OrinText::TYPE::DIALOG_EXIT_GAME), OrinText::GetText(OrinText::TYPE::YES),
                       OrinText::GetText(OrinText::TYPE::NO), &gameObject(), "OnDialogExitGameYes",
                       "OnDialogExitGameNo", false);
}

void OrinUiSystem::OnDialogExitGameYes() {
  if (filterGameExit) filterGameExit->gameObject().SetActive(false);
  engine::Application::Quit();
}

void OrinUiSystem::OnDialogExitGameNo() {
  if (filterGameExit) filterGameExit->gameObject().SetActive(false);
  isEnableInputEscape = true;
}
