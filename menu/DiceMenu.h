#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class DiceCameraTexture;
class DiceMain;
namespace engine {
class GameObject;
class SliderWidget;
}  // namespace engine

// The options menu: five switches (sound, the camera's hand-motion trigger, the shake
// trigger, the frame-rate display, a ten-sided die's 0 counting 10), the two trigger
// sliders, and the review, share and credit links. It applies the stored options at
// start, stores every change, and owns the two threshold tests the table controller
// rolls by.
class DiceMenu : public engine::Component {
 public:
  ENGINE_MESSAGES(DiceMenu)

  engine::Ref<DiceMain> main;
  engine::Ref<DiceCameraTexture> cameraTexture;

  // Slide-in: the part that slides, its start offset and the time it takes.
  engine::Ref<engine::GameObject> scroolRoot;
  float scroolX = 0.0f;
  float scroolTime = 0.3f;
  // What Open shows and Close hides.
  engine::Ref<engine::GameObject> rootMenu;

  bool isSoundEnable = true;
  bool isFpsEnable = false;
  bool isAccelEnable = false;
  float accelSensorSlider = 0.8f;
  float minLvAccel = 0.0f;
  float maxLvAccel = 1.0f;
  bool isMotionEnable = true;
  float motionSensorSlider = 0.8f;
  float minLvMotion = 0.0f;
  float maxLvMotion = 1.0f;

  // One "on" and one "off" icon object per switch; exactly one of each pair is shown.
  engine::Ref<engine::GameObject> rootSoundIconOn, rootSoundIconOff;
  engine::Ref<engine::GameObject> rootMotionIconOn, rootMotionIconOff;
  engine::Ref<engine::GameObject> rootAccelIconOn, rootAccelIconOff;
  engine::Ref<engine::GameObject> rootFpsIconOn, rootFpsIconOff;
  engine::Ref<engine::GameObject> rootD10_0To10IconOn, rootD10_0To10IconOff;
  // Shown only while their switch is on.
  engine::Ref<engine::SliderWidget> uiSliderMotionSensor;
  engine::Ref<engine::SliderWidget> uiSliderAccelSensor;

  bool IsFpsEnable() const { return isFpsEnable; }
  bool IsMotionEnable() const { return isMotionEnable; }
  // Whether a ten-sided die's face marked 0 counts 10 (read by the counting rule).
  static bool IsD10_0To10();

  void GameStart();
  void Open();
  void Close();
  void OnTapBack() { Close(); }

  void OnTapToggleSound();
  void OnTapToggleMotion();
  void OnTapToggleAccel();
  void OnTapToggleFps();
  void OnTapToggleD10_0To10();
  void OnSliderChangeMotion(float val);
  void OnSliderChangeAccel(float val);

  void SetMotionEnable(bool isEnable);
  void SetMotionEnableSub(bool isEnable);
  void SetAccelEnable(bool isEnable);
  void SetSoundEnable(bool isEnable);
  void SetFpsEnable(bool isEnable);
  void SetEnableD10_0To10(bool isEnable);

  // True when `value` is above the threshold the slider position `sensor` chooses between
  // lvMin (at 0) and lvMax (at 1); a slider at exactly 0 switches the trigger off.
  static bool IsSensor(float value, float lvMin, float lvMax, float sensor);
  bool IsMotionSensor(float value) const;
  bool IsAccelSensor(float value) const;

  void OnTapReview();
  void OpenReview(const std::string& url);
  void OnTapTwitter();
  void OpenTwitter(const std::string& text);
  void OnTapLine();
  void OpenLine(const std::string& text);
  void OnTapCredit();

 private:
  void SetIcons(const engine::Ref<engine::GameObject>& on, const engine::Ref<engine::GameObject>& off, bool isOn);
  void ShowSlider(const engine::Ref<engine::SliderWidget>& slider, float value, bool shown);
};
