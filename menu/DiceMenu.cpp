/*
 * Turns taps and slider moves into option changes: a tap handler flips the current state through a
 * setter, which updates the icons and whatever the option drives, and the new state goes to the
 * save. GameStart runs the same setters on the stored values, so the icons and the running state
 * agree from the start. The motion switch differs in that its setter also stores, since it is
 * reached from a permission callback, from Open and from a slider at zero as well as from a tap.
 */
#include "menu/DiceMenu.h"

#include <algorithm>

#include "camera/DiceCameraTexture.h"
#include "catalog/DiceData.h"
#include "dice/DiceMain.h"
#include "dice/DiceSoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/UrlOpener.h"
#include "engine/gesture/TouchGestures.h"
#include "engine/tween/Easing.h"
#include "engine/ui/PositionTween.h"
#include "engine/ui/SliderWidget.h"
#include "engine/ui/TableLayout.h"
#include "menu/MenuLinkSettings.h"
#include "persistence/OrinSave.h"
#include "shell/Debug.h"
#include "shell/OrinText.h"

namespace {

// IsSensor answers false at exactly 0, so a motion trigger switched on there would never fire; it
// starts from this position instead.
constexpr float kSliderWhenSwitchedOnAtZero = 0.1f;

const char* BoolText(bool value) { return value ? "True" : "False"; }

// Without a save instance nothing is written, and the option holds only in memory.
void StoreBool(OrinSave::KEY_BOOL key, bool value) {
  if (OrinSave* save = OrinSave::GetInstance()) save->WriteBool(key, value);
}

void StoreFloat(OrinSave::KEY_FLOAT key, float value) {
  if (OrinSave* save = OrinSave::GetInstance()) save->WriteFloat(key, value);
}

// Without a save instance the caller's default comes back, so GameStart still puts the option in a
// defined state.
bool ReadBool(OrinSave::KEY_BOOL key, bool defaultValue) {
  OrinSave* save = OrinSave::GetInstance();
  return save ? save->ReadBool(key, defaultValue) : defaultValue;
}

float ReadFloat(OrinSave::KEY_FLOAT key, float defaultValue) {
  OrinSave* save = OrinSave::GetInstance();
  return save ? save->ReadFloat(key, defaultValue) : defaultValue;
}

}  // namespace

// The screen builder puts these same strings in each button's functionName, so a name changed here
// must change there too.
void DiceMenu::BindMessages(engine::MessageTable& table) {
  table.Bind("OnTapBack", &DiceMenu::OnTapBack);
  table.Bind("OnTapToggleSound", &DiceMenu::OnTapToggleSound);
  table.Bind("OnTapToggleMotion", &DiceMenu::OnTapToggleMotion);
  table.Bind("OnTapToggleAccel", &DiceMenu::OnTapToggleAccel);
  table.Bind("OnTapToggleFps", &DiceMenu::OnTapToggleFps);
  table.Bind("OnTapToggleD10_0To10", &DiceMenu::OnTapToggleD10_0To10);
  table.Bind("OnTapReview", &DiceMenu::OnTapReview);
  table.Bind("OnTapTwitter", &DiceMenu::OnTapTwitter);
  table.Bind("OnTapLine", &DiceMenu::OnTapLine);
  table.Bind("OnTapCredit", &DiceMenu::OnTapCredit);
}

// The state lives in DiceData, not in a field of the menu, so there is no second copy to keep in
// step.
bool DiceMenu::IsD10_0To10() { return DiceData::IsD10_0To10(); }

// Each slider position is read before its switch is set, because the setter hands that position to
// the slider widget; in the other order the widget would show the field's earlier value.
void DiceMenu::GameStart() {
  motionSensorSlider = ReadFloat(OrinSave::KEY_FLOAT::MOTION_SENSOR, 0.8f);
  // The Sub variant applies the stored state without the permission request that SetMotionEnable
  // can make.
  SetMotionEnableSub(ReadBool(OrinSave::KEY_BOOL::MOTION_ENABLE, true));
  accelSensorSlider = ReadFloat(OrinSave::KEY_FLOAT::ACCEL_SENSOR, 0.8f);
  SetAccelEnable(ReadBool(OrinSave::KEY_BOOL::ACCEL_ENABLE, false));
  SetSoundEnable(ReadBool(OrinSave::KEY_BOOL::SOUND_ENABLE, true));
  SetFpsEnable(ReadBool(OrinSave::KEY_BOOL::FPS_ENABLE, false));
  SetEnableD10_0To10(ReadBool(OrinSave::KEY_BOOL::D10_0To10_ENABLE, false));
}

void DiceMenu::Open() {
  if (DiceMain* table = main.get()) table->CloseMainUI(false);
  engine::TouchGestures::SetEnabled(false);
  if (engine::GameObject* root = rootMenu.get()) root->SetActive(true);
  if (engine::GameObject* sliding = scroolRoot.get()) {
    // Placing the part at its offset before the tween makes every opening slide in again: with
    // scroolX 700 it starts at 700 and eases to 0.
    sliding->transform().localPosition = {scroolX, 0.0f, 0.0f};
    engine::PositionTween::Begin(*sliding, scroolTime, {0.0f, 0.0f, 0.0f})->method = engine::EaseType::EaseOutCubic;
  }
  DiceCameraTexture* camera = cameraTexture.get();
  // Without a working, permitted camera the motion switch goes off. The setter stores that as
  // well, so GameStart finds it off next time.
  if (!camera || !camera->IsInit() || !camera->Supported() || !camera->Permitted()) {
    Debug::Log("DisableCamera\u3000OnOpenMenu");
    SetMotionEnableSub(false);
  }
}

// Reverses what Open did to the table's UI, the gestures and the root; the sliding part needs no
// reset, as Open places it anew.
void DiceMenu::Close() {
  if (DiceMain* table = main.get()) table->OpenMainUI();
  engine::TouchGestures::SetEnabled(true);
  if (engine::GameObject* root = rootMenu.get()) root->SetActive(false);
}

void DiceMenu::OnTapToggleSound() {
  // The setter updates the field first, so the line below stores the new state.
  SetSoundEnable(!isSoundEnable);
  StoreBool(OrinSave::KEY_BOOL::SOUND_ENABLE, isSoundEnable);
}

void DiceMenu::OnTapToggleFps() {
  SetFpsEnable(!isFpsEnable);
  StoreBool(OrinSave::KEY_BOOL::FPS_ENABLE, isFpsEnable);
}

void DiceMenu::OnTapToggleD10_0To10() {
  SetEnableD10_0To10(!IsD10_0To10());
  StoreBool(OrinSave::KEY_BOOL::D10_0To10_ENABLE, IsD10_0To10());
}

void DiceMenu::OnTapToggleAccel() {
  SetAccelEnable(!isAccelEnable);
  StoreBool(OrinSave::KEY_BOOL::ACCEL_ENABLE, isAccelEnable);
}

// Stores nothing here: with a permission request pending the state has not changed yet, and
// SetMotionEnableSub writes it once it does.
void DiceMenu::OnTapToggleMotion() { SetMotionEnable(!isMotionEnable); }

// Only switching on with a camera that lacks permission has to wait; switching off, or having no
// camera, takes effect at once.
void DiceMenu::SetMotionEnable(bool isEnable) {
  DiceCameraTexture* camera = cameraTexture.get();
  if (isEnable && camera && !camera->Permitted()) {
    // Nothing changes until the permission is granted; a refusal leaves the trigger off.
    engine::Ref<DiceMenu> self(this);
    // The answer can come after the menu is gone, so the callback looks it up again through the
    // Ref.
    camera->CameraPermissionRequestAndRestart([self] {
      if (DiceMenu* menu = self.get()) menu->SetMotionEnableSub(true);
    });
    return;
  }
  SetMotionEnableSub(isEnable);
}

void DiceMenu::SetMotionEnableSub(bool isEnable) {
  isMotionEnable = isEnable;
  Debug::Log(std::string("isMotionEnable=") + BoolText(isEnable));
  SetIcons(rootMotionIconOn, rootMotionIconOff, isEnable);
  // Must precede ShowSlider, so that the widget shows the raised position. A position above zero,
  // such as 0.8, is kept.
  if (isEnable && motionSensorSlider <= 0.0f) motionSensorSlider = kSliderWhenSwitchedOnAtZero;
  ShowSlider(uiSliderMotionSensor, motionSensorSlider, isEnable);
  if (DiceCameraTexture* camera = cameraTexture.get()) camera->SetEnableCamera(isEnable);
  StoreBool(OrinSave::KEY_BOOL::MOTION_ENABLE, isEnable);
}

void DiceMenu::SetAccelEnable(bool isEnable) {
  isAccelEnable = isEnable;
  SetIcons(rootAccelIconOn, rootAccelIconOff, isEnable);
  ShowSlider(uiSliderAccelSensor, accelSensorSlider, isEnable);
}

void DiceMenu::SetSoundEnable(bool isEnable) {
  isSoundEnable = isEnable;
  SetIcons(rootSoundIconOn, rootSoundIconOff, isEnable);
  DiceSoundManager::SetEnable(isEnable);
}

void DiceMenu::SetFpsEnable(bool isEnable) {
  isFpsEnable = isEnable;
  SetIcons(rootFpsIconOn, rootFpsIconOff, isEnable);
}

void DiceMenu::SetEnableD10_0To10(bool isEnable) {
  DiceData::SetD10_0To10(isEnable);
  SetIcons(rootD10_0To10IconOn, rootD10_0To10IconOff, isEnable);
}

void DiceMenu::OnSliderChangeMotion(float val) {
  motionSensorSlider = val;
  StoreFloat(OrinSave::KEY_FLOAT::MOTION_SENSOR, val);
  // Dragging to exactly 0 counts as switching off, which also hides the slider; the next switch-on
  // brings it back at 0.1. A small position such as 0.01 leaves the trigger on.
  if (val == 0.0f) {
    SetMotionEnableSub(false);
    StoreBool(OrinSave::KEY_BOOL::MOTION_ENABLE, false);
  }
}

// Zero silences the trigger through IsSensor alone; the switch and its slider row stay as they
// are.
void DiceMenu::OnSliderChangeAccel(float val) {
  accelSensorSlider = val;
  StoreFloat(OrinSave::KEY_FLOAT::ACCEL_SENSOR, val);
}

bool DiceMenu::IsSensor(float value, float lvMin, float lvMax, float sensor) {
  if (sensor == 0.0f) return false;
  float t = std::clamp(sensor, 0.0f, 1.0f);
  // With levels 0.05 and 0.2, a slider at 0.5 gives 0.05 + 0.15 * 0.5 = 0.125. The comparison is
  // strict, so a value equal to the threshold does not trigger.
  float threshold = lvMin + (lvMax - lvMin) * t;
  return value > threshold;
}

bool DiceMenu::IsMotionSensor(float value) const {
  return isMotionEnable && IsSensor(value, minLvMotion, maxLvMotion, motionSensorSlider);
}

bool DiceMenu::IsAccelSensor(float value) const {
  return isAccelEnable && IsSensor(value, minLvAccel, maxLvAccel, accelSensorSlider);
}

void DiceMenu::OnTapReview() { OpenReview(OrinText::GetText(OrinText::TYPE::URL_ANDROID_MARKET)); }

void DiceMenu::OpenReview(const std::string& url) { engine::UrlOpener::OpenURL(url); }

void DiceMenu::OnTapTwitter() {
  OpenTwitter(OrinText::GetText(OrinText::TYPE::TWITTER_TEXT) + " " + OrinText::GetText(OrinText::TYPE::URL_ANDROID_MARKET) +
              " " + OrinText::GetText(OrinText::TYPE::TWITTER_HASH));
}

// The settings are read at each tap, so an edited file counts from the next one. Only the text is
// escaped, including the address inside it.
void DiceMenu::OpenTwitter(const std::string& text) {
  engine::UrlOpener::OpenURL("https://" + MenuLinkSettings::Read().twitterHost + "/intent/tweet?text=" +
                             engine::UrlOpener::EscapeURL(text));
}

void DiceMenu::OnTapLine() {
  OpenLine(OrinText::GetText(OrinText::TYPE::TWITTER_TEXT) + " " + OrinText::GetText(OrinText::TYPE::URL_ANDROID_MARKET));
}

void DiceMenu::OpenLine(const std::string& text) {
  engine::UrlOpener::OpenURL("https://" + MenuLinkSettings::Read().lineHost + "/R/msg/text/?" +
                             engine::UrlOpener::EscapeURL(text));
}

void DiceMenu::OnTapCredit() { engine::UrlOpener::OpenURL(MenuLinkSettings::Read().creditUrl); }

void DiceMenu::SetIcons(const engine::Ref<engine::GameObject>& on, const engine::Ref<engine::GameObject>& off, bool isOn) {
  if (engine::GameObject* shown = on.get()) shown->SetActive(isOn);
  if (engine::GameObject* hidden = off.get()) hidden->SetActive(!isOn);
}

// The value is shown without calling the change handler back.
void DiceMenu::ShowSlider(const engine::Ref<engine::SliderWidget>& slider, float value, bool shown) {
  engine::SliderWidget* widget = slider.get();
  if (!widget) return;
  // Set before the early return below, so a row that is already shown still gets the new position.
  widget->SetValueWithoutNotify(value);
  engine::GameObject& row = widget->gameObject();
  if (row.activeSelf() == shown) return;
  row.SetActive(shown);
  // The rows below close up over a hidden slider, or make room for a shown one.
  engine::Transform* column = row.transform().parent();
  if (auto* layout = column ? column->gameObject().GetComponent<engine::TableLayout>() : nullptr) layout->Reposition();
}
