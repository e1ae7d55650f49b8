#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class DiceMenu;
namespace engine {
class LabelWidget;
}

// The measured frame rate in a corner label, shown while the menu's frame-rate option is
// on: frames counted over at least a second of real time, rounded up.
class DiceFpsView : public engine::Component {
 public:
  static constexpr float INTERVAL = 1.0f;

  engine::Ref<engine::LabelWidget> label;
  engine::Ref<DiceMenu> menu;
  float oldTime = 0.0f;
  int frame = 0;
  float frameRate = 0.0f;

  // The counting step alone, at real time `now`.
  void UpdateFPS(float now);
  // "fps:" and the rate rounded up to a whole number.
  static std::string FormatRate(float rate);

 protected:
  void Update() override;
};
