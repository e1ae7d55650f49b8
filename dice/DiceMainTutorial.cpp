// DiceMain's first-run tutorial and its review and tracking requests (the rest of the
// controller is in DiceMain.cpp).
#include <string>
#include <vector>

#include "camera/DiceCameraTexture.h"
#include "dice/DiceMain.h"
#include "dice/ui/OrinUiCommon.h"
#include "dice/ui/OrinUiFilter.h"
#include "engine/core/GameObject.h"
#include "engine/device/UrlOpener.h"
#include "menu/DiceMenu.h"
#include "persistence/OrinSave.h"
#include "shell/Debug.h"
#include "shell/OrinLocalize.h"
#include "shell/OrinText.h"
#include "shell/WrapperAppTrackingTransparency.h"

namespace {

const char* BoolText(bool value) { return value ? "True" : "False"; }

std::string Text(OrinText::TYPE key) { return OrinText::GetText(key); }

// Null when the scene has no common dialogs, so the three helpers below do nothing there and the
// tutorial steps need no check of their own.
OrinUiFilter* CommonFilter() {
  OrinUiCommon* common = OrinUiCommon::GetInstance();
  return common ? common->filter.get() : nullptr;
}

void OpenFilterWithoutDimming() {
  if (OrinUiFilter* filter = CommonFilter()) filter->Open(true);
}

void OpenDimmingFilter() {
  if (OrinUiFilter* filter = CommonFilter()) filter->Open(false);
}

void CloseFilter() {
  if (OrinUiFilter* filter = CommonFilter()) filter->Close();
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void DiceMain::StartTutorial() {
  OrinSave* save = OrinSave::GetInstance();
  bool isEndTutorial = save && save->ReadBool(OrinSave::KEY_BOOL::END_TUTORIAL, false);
  Debug::Log(std::string("isEndTutorial ") + BoolText(isEndTutorial));
  OrinUiCommon* common = OrinUiCommon::GetInstance();
  if (!isEndTutorial && !common) {
    // A table without a screen (tools, benchmarks) cannot show it; it runs when one can.
    Debug::LogWarning("The first-run tutorial needs the common dialogs; this scene has none.");
  }
  // Each of these cases goes straight to the new-item icon that EndTutorial would otherwise set
  // up. The deferred case writes nothing, so END_TUTORIAL stays false and a later run can still
  // play the tutorial.
  if (isEndTutorial || !common || isTutorialDeferred) {
    InitNewIcon();
    return;
  }
  isTutorial = true;
  tutorialPhase_ = TUTORIAL_PHASE::INTRO;
  Debug::Log("systemLanguage = " + OrinLocalize::SystemLanguage());
  // The next step is passed as a method name in a string, so renaming OnBeginRollButtonTutorial
  // means changing this text too. The same holds for the other dialogs below.
  common->OpenDialog1Button({Text(OrinText::TYPE::TUTORIAL_1), Text(OrinText::TYPE::TUTORIAL_2)},
                            Text(OrinText::TYPE::OK), &gameObject(), "OnBeginRollButtonTutorial", true);
}

void DiceMain::OnBeginRollButtonTutorial() {
  Debug::Log("OnBeginRollButtonTutorial");
  isRollButtonTutorial = true;
  tutorialPhase_ = TUTORIAL_PHASE::ROLL_BUTTON;
  // Dimmed, so that the roll button, brought in front, is the one control that looks live.
  OpenDimmingFilter();
  SetShown(tutorialRollButtonLift, true);
  SetShown(tutorialRollButtonIcon, true);
}

// The roll about to come is seen undimmed; the filter still holds every other control.
void DiceMain::OnPushedRollButtonTutorial() {
  SetShown(tutorialRollButtonIcon, false);
  OpenFilterWithoutDimming();
}

// Start this only once the roll has moved state away from DEFAULT; otherwise the first wait passes
// at once and the timed wait runs during the roll.
engine::Task DiceMain::CoWaitRollButtonTutorial() {
  Debug::Log("CoWaitRollButtonTutorial");
  SetShown(tutorialRollButtonIcon, false);
  co_await engine::WaitUntil([this] { return state == STATE::DEFAULT; });
  co_await engine::WaitForSeconds(kTutorialWait);
  // The flag and the lifted button last through both waits and are cleared together, before the
  // camera page opens.
  isRollButtonTutorial = false;
  SetShown(tutorialRollButtonLift, false);
  CloseFilter();
  tutorialPhase_ = TUTORIAL_PHASE::CAMERA;
  if (OrinUiCommon* common = OrinUiCommon::GetInstance()) {
    common->OpenDialog1Button(Text(OrinText::TYPE::TUTORIAL_3), Text(OrinText::TYPE::OK), &gameObject(),
                              "OnBeginCameraTutorial", true);
  }
}

void DiceMain::OnBeginCameraTutorial() {
  Debug::Log("OnBeginCameraTutorial");
  // The callback is empty because nothing here depends on the answer: the camera phase starts
  // whether or not permission is given.
  if (motionSencor && !motionSencor->Permitted()) motionSencor->CameraPermissionRequestAndRestart([] {});
  StartTask(CoBeginCameraTutorial());
}

engine::Task DiceMain::CoBeginCameraTutorial() {
  Debug::Log("CoBeginCameraTutorial");
  isCameraTutorial = true;
  OpenDimmingFilter();
  SetShown(tutorialCameraIcon, true);
  SetShown(tutorialSkip, true);
  co_return;
}

// One hand roll moves the phase on: later passes roll nothing until the tutorial has ended,
// so they cannot keep the closing pages away. Skip stays offered until those pages come.
engine::Task DiceMain::CoWaitCameraTutorial() {
  Debug::Log("Start CoWaitCameraTutorial");
  // Stays set after this task ends; EndTutorial clears it, so it also covers the time the closing
  // pages are open.
  isCameraTutorialRolled_ = true;
  SetShown(tutorialCameraIcon, false);
  OpenFilterWithoutDimming();
  co_await engine::WaitUntil([this] { return state == STATE::DEFAULT; });
  co_await engine::WaitForSeconds(kTutorialWait);
  // OnTapSkipTutorilal clears the flag while this task is suspended. Without this test the task
  // would set CLOSING over NONE and open the closing pages after the tutorial had ended.
  if (!isCameraTutorial) co_return;  // skipped meanwhile
  isCameraTutorial = false;
  SetShown(tutorialSkip, false);
  CloseFilter();
  tutorialPhase_ = TUTORIAL_PHASE::CLOSING;
  if (OrinUiCommon* common = OrinUiCommon::GetInstance()) {
    common->OpenDialog1Button(
        {Text(OrinText::TYPE::TUTORIAL_4), Text(OrinText::TYPE::TUTORIAL_5), Text(OrinText::TYPE::TUTORIAL_6)},
        Text(OrinText::TYPE::OK), &gameObject(), "OnFinishTutorialEnd", true);
  }
}

// Clearing isCameraTutorial is what makes a pending CoWaitCameraTutorial give up. Skipping still
// goes through EndTutorial, so it counts as played and the tutorial does not return next run.
void DiceMain::OnTapSkipTutorilal() {
  SetShown(tutorialCameraIcon, false);
  SetShown(tutorialSkip, false);
  isCameraTutorial = false;
  CloseFilter();
  if (menu) menu->SetMotionEnableSub(false);
  EndTutorial();
}

void DiceMain::OnFinishTutorialEnd() { EndTutorial(); }

// Shared end of the skip and the closing pages. With no save object the run's state is still
// reset, but nothing records that the tutorial was played.
void DiceMain::EndTutorial() {
  isTutorial = false;
  isCameraTutorialRolled_ = false;
  tutorialPhase_ = TUTORIAL_PHASE::NONE;
  if (OrinSave* save = OrinSave::GetInstance()) StoreTutorialPlayed(*save);
  InitNewIcon();
}

void DiceMain::StoreTutorialPlayed(OrinSave& save) { save.WriteBool(OrinSave::KEY_BOOL::END_TUTORIAL, true);
}

void DiceMain::StartReview() {
  if (bootOnce) return;
  // Set before the save is looked up, so a call that finds no save also uses up this run's one
  // attempt.
  bootOnce = true;
  OrinSave* save = OrinSave::GetInstance();
  if (!save) return;
  bool isEndReview = save->ReadBool(OrinSave::KEY_BOOL::END_REVIEW_Ver2, false);
  Debug::Log(std::string("isEndReview ") + BoolText(isEndReview));
  // Once the question is settled this returns before the counter, so BOOT_COUNT stops growing.
  if (isEndReview) {
    RequestTracking();
    return;
  }
  // count is the number of earlier counted runs: 0 on the first, when neither request is made.
  int count = save->ReadInt(OrinSave::KEY_INT::BOOT_COUNT, 0);
  save->WriteInt(OrinSave::KEY_INT::BOOT_COUNT, count + 1);
  // True for counts 4, 9 and 14, that is the fifth, tenth and fifteenth counted runs. Count 5
  // gives 0 and goes on to the tracking request.
  if (count % 5 == 4) {
    // Without the dialogs nothing could answer the question, and the sensors would stay off.
    OrinUiCommon* common = OrinUiCommon::GetInstance();
    // The raised count is already written, so a run that leaves here has spent its turn; the next
    // one comes five counted runs later.
    if (!common) return;
    // Stays true until one of the three callbacks named below clears it. Their names follow the
    // order of the button labels: ignore, OK, cancel.
    isReview = true;
    common->OpenDialog3Button(Text(OrinText::TYPE::REVIEW_TITLE), Text(OrinText::TYPE::REVIEW_IGNORE),
                              Text(OrinText::TYPE::REVIEW), Text(OrinText::TYPE::CANCEL), &gameObject(),
                              "OnReviewIgnore", "OnReviewOK", "OnReviewCancel", true);
    return;
  }
  if (count != 0) RequestTracking();
}

void DiceMain::RequestTracking() {
  if (appTrackingTransparency) appTrackingTransparency->RequestAuthorization();
}

void DiceMain::OnReviewOK() {
  isReview = false;
  engine::UrlOpener::OpenURL(OrinText::GetMarketURL());
  if (OrinSave* save = OrinSave::GetInstance()) save->WriteBool(OrinSave::KEY_BOOL::END_REVIEW_Ver2, true);
}

// Writes nothing, so the question comes back: cancelled at count 4, it is asked again at count 9.
void DiceMain::OnReviewCancel() { isReview = false; }

// Stores the same key as OnReviewOK, so later runs skip the question and go straight to the
// tracking request.
void DiceMain::OnReviewIgnore() {
  isReview = false;
  if (OrinSave* save = OrinSave::GetInstance()) save->WriteBool(OrinSave::KEY_BOOL::END_REVIEW_Ver2, true);
}
