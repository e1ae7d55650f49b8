/*
 * Turns the back key into a quit question and handles its two answers. isEnableInputEscape guards
 * the cycle: opening clears it, No sets it again, and Yes leaves it cleared while the app quits.
 */
#include "dice/ui/OrinUiSystem.h"

#include "dice/ui/OrinUiDialog2Button.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/device/Input.h"
#include "engine/ui/TouchBox.h"
#include "shell/OrinText.h"

void OrinUiSystem::BindMessages(engine::MessageTable& table) {
  table.Bind("OnDialogExitGameYes", &OrinUiSystem::OnDialogExitGameYes);
  table.Bind("OnDialogExitGameNo", &OrinUiSystem::OnDialogExitGameNo);
}

void OrinUiSystem::Update() {
  if (isEnableInputEscape && engine::Input::GetKeyDown(engine::KeyCode::Escape)) OpenDialogExitGame();
}

void OrinUiSystem::OpenDialogExitGame() {
  // Returns before the key is disabled, so a scene without the dialog does not lose it.
  if (!dialogGameExit) return;
  isEnableInputEscape = false;
  if (filterGameExit) filterGameExit->gameObject().SetActive(true);
  // The two handler names must match those in BindMessages. The last argument keeps the dialog
  // from opening its own filter.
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
