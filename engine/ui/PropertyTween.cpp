/*
 * Advances a tween's factor by scene time and hands the eased value to the subclass through Sample
 * and OnUpdate. Play enables the component, and a finished Once tween disables it before calling
 * its callbacks.
 */
#include "engine/ui/PropertyTween.h"

#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/core/Scene.h"

namespace engine {

void PropertyTween::Play(bool forwardDirection) {
  direction_ = forwardDirection ? 1.0f : -1.0f;
  delayLeft_ = delay;
  SetEnabled(true);
}

void PropertyTween::ResetToBeginning() {
  factor_ = direction_ > 0.0f ? 0.0f : 1.0f;
  Sample(factor_, false);
}

void PropertyTween::Sample(float factor, bool finished) {
  factor = MathUtil::Clamp01(factor);
  OnUpdate(Easing::Evaluate(method, factor), finished);
}

void PropertyTween::Update() {
  float dt = scene().time().deltaTime();
  if (delayLeft_ > 0.0f) {
    delayLeft_ -= dt;
    if (delayLeft_ > 0.0f) return;
    // Time beyond the delay counts as movement: 0.1 s left and a 0.25 s frame give a step of 0.15
    // s.
    dt = -delayLeft_;
  }
  float step = duration > 0.0f ? dt / duration : 1.0f;
  factor_ += step * direction_;
  if (style == Style::Loop && factor_ > 1.0f) {
    factor_ -= std::floor(factor_);
  } else if (style == Style::PingPong && (factor_ > 1.0f || factor_ < 0.0f)) {
    // Reflects the overshoot, so 1.2 becomes 0.8 and the direction turns.
    factor_ = factor_ > 1.0f ? 2.0f - factor_ : -factor_;
    factor_ = MathUtil::Clamp01(factor_);
    direction_ = -direction_;
  }
  bool done = style == Style::Once && (factor_ >= 1.0f || factor_ <= 0.0f);
  if (!done) {
    Sample(factor_, false);
    return;
  }
  factor_ = MathUtil::Clamp01(factor_);
  Sample(factor_, true);
  SetEnabled(false);
  // A callback may start another tween on this object; copy first.
  auto callbacks = onFinished;
  for (auto& callback : callbacks) callback();
}

void PropertyTween::PlayOnce(float playDuration) {
  duration = playDuration;
  style = Style::Once;
  // Play comes first because ResetToBeginning picks its end from the direction.
  Play(true);
  ResetToBeginning();
  if (playDuration <= 0.0f) {
    Sample(1.0f, true);
    SetEnabled(false);
  }
}

}  // namespace engine
