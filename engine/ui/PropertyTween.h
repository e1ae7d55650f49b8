#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Easing.h"

namespace engine {

// The base of the toolkit's property tweens: it moves a factor from 0 to 1 over
// `duration` seconds of scene time (after `delay`), shaped by `method`, and lets the
// subclass apply the value between its `from` and `to`. Once: stops at the end and calls
// `onFinished`; Loop: starts over; PingPong: runs back and forth.
class PropertyTween : public Component {
 public:
  enum class Style { Once, Loop, PingPong };

  EaseType method = EaseType::Linear;
  Style style = Style::Once;
  float duration = 1.0f;
  float delay = 0.0f;
  std::vector<std::function<void()>> onFinished;

  float tweenFactor() const { return factor_; }
  bool forward() const { return direction_ > 0.0f; }
  // Starts from the current factor towards the end (forward) or the start.
  void Play(bool forward = true);
  void ResetToBeginning();
  // Applies the value at a factor now (0 = from, 1 = to).
  void Sample(float factor, bool finished);

 protected:
  // The object's tween of type T, added when it has none.
  template <class T>
  static T* FindOrAdd(GameObject& object) {
    T* tween = object.GetComponent<T>();
    return tween ? tween : object.AddComponent<T>();
  }
  // Plays once from the beginning over duration; a duration of 0 or less lands at once.
  void PlayOnce(float playDuration);
  virtual void OnUpdate(float easedFactor, bool finished) = 0;
  void Update() override;

 private:
  float factor_ = 0.0f;
  float direction_ = 1.0f;
  float delayLeft_ = 0.0f;
};

}  // namespace engine
