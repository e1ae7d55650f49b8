#pragma once

#include "engine/ui/PropertyTween.h"

namespace engine {

// Tweens the alpha of the object's widget (or, without one, of its panel).
class AlphaTween : public PropertyTween {
 public:
  float from = 1.0f;
  float to = 1.0f;

  static AlphaTween* Begin(GameObject& object, float duration, float target);
  float value() const;
  void SetValue(float alpha);

 protected:
  void OnUpdate(float easedFactor, bool finished) override;
};

}  // namespace engine
