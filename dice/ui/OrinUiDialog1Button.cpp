/*
 * Runs a paged message dialog from opening to callback. Both Open overloads end in OpenSub, which
 * stores the pages, target and message before EffectOpen shows the dialog. A tap on the button
 * then either shows the next page or goes through CloseAndSend. The derived dialogs reuse OpenSub
 * and CloseAndSend, so the order kept there holds for their buttons too.
 */
#include "dice/ui/OrinUiDialog1Button.h"

#include <utility>

#include "dice/ui/OrinUiFilter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LabelWidget.h"
#include "framework/files/OrinToolKit.h"

void OrinUiDialog1Button::BindMessages(engine::MessageTable& table) {
  table.Bind("OnTapButton1", &OrinUiDialog1Button::OnTapButton1);
}

void OrinUiDialog1Button::Open(std::string text, std::string buttonText1, engine::GameObject* messageTarget,
                               std::string message1, bool withFilter) {
  OpenSub({std::move(text)}, std::move(buttonText1), messageTarget, std::move(message1), withFilter);
}

void OrinUiDialog1Button::Open(std::vector<std::string> pages, std::string buttonText1,
                               engine::GameObject* messageTarget, std::string message1, bool withFilter) {
  OpenSub(std::move(pages), std::move(buttonText1), messageTarget, std::move(message1), withFilter);
}

void OrinUiDialog1Button::OpenSub(std::vector<std::string> pages, std::string buttonText1,
                                  engine::GameObject* messageTarget, std::string message1, bool withFilter) {
  textArray = std::move(pages);
  indexText = 0;
  if (windowLabel) windowLabel->SetText(CurrentText());
  if (button1Label) button1Label->SetText(std::move(buttonText1));
  isFilter = withFilter;
  target = messageTarget;
  func1 = std::move(message1);
  // Comes last because EffectOpen reads isFilter and makes the dialog visible, by which time
  // labels and target must be set.
  EffectOpen();
}

void OrinUiDialog1Button::EffectOpen() {
  if (isFilter && filter) filter->Open(false);
  gameObject().SetActive(true);
  if (!dialogRoot) return;
  dialogRoot->transform().localScale = engine::Vector3(kPopInScale, kPopInScale, kPopInScale);
  // x and y only: the depth scale stays at 0.8, which nothing sees in a flat dialog.
  engine::Tween::ScaleTo(*dialogRoot, engine::TweenArgs::Hash("x", 1.0f, "y", 1.0f, "time", kPopInTime, "easetype",
                                                              engine::EaseType::EaseOutBack, "islocal", true));
}

// Uses the isFilter stored at opening, so a dialog opened without the filter leaves it alone when
// closing.
void OrinUiDialog1Button::EffectClose() {
  if (isFilter && filter) filter->Close();
  gameObject().SetActive(false);
}

// With three pages, the first two taps show indexes 1 and 2; the third makes indexText 3 and
// closes. An empty page list closes on the first tap.
void OrinUiDialog1Button::OnTapButton1() {
  ++indexText;
  if (indexText < static_cast<int>(textArray.size())) {
    if (windowLabel) windowLabel->SetText(CurrentText());
    return;
  }
  CloseAndSend(func1, true);
}

void OrinUiDialog1Button::CloseAndSend(const std::string& message, bool isForceActive) {
  // Hiding comes before sending, so a handler that opens this dialog again does not have it hidden
  // straight afterwards.
  EffectClose();
  OrinToolKit::SafeSendMessage(target.get(), message, isForceActive);
}

bool OrinUiDialog1Button::IsOpen() const { return gameObject().activeSelf(); }

std::string OrinUiDialog1Button::CurrentText() const {
  // After the last tap indexText equals the page count, so this check also covers a closed dialog.
  if (indexText < 0 || indexText >= static_cast<int>(textArray.size())) return {};
  return textArray[static_cast<std::size_t>(indexText)];
}

std::vector<std::string> OrinUiDialog1Button::ButtonTexts() const {
  return {button1Label ? button1Label->text() : std::string()};
}
