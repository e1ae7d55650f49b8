#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace engine {

class GameObject;
class Widget;

// A horizontal slider: a value from 0 to 1 set by pressing or dragging on the slider's
// touch box, shown by a fill widget stretched to the value and a thumb moved along it.
// Every change of the value calls `onChange` with the new value.
class SliderWidget : public Component {
 public:
  ENGINE_MESSAGES(SliderWidget)

  Ref<Widget> background;  // the track: its rectangle is the slider's range
  Ref<Widget> foreground;  // stretched from the left to the value
  Ref<GameObject> thumb;     // moved to the value
  int numberOfSteps = 0;     // 0: continuous; otherwise the value snaps to this many stops
  std::vector<std::function<void(float)>> onChange;

  float value() const { return value_; }
  void SetValue(float newValue);
  // Moves the slider without calling `onChange` (showing a value that comes from elsewhere).
  void SetValueWithoutNotify(float newValue);

  void OnPress(bool pressed);
  void OnDrag(Vector2 delta);

 protected:
  void Start() override { Refresh(); }

 private:
  void SetFromTouch();
  void Refresh();

  float value_ = 0.0f;
  float fullWidth_ = -1.0f;
};

}  // namespace engine
