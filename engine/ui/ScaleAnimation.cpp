/*
 * Plays timed scales onto the object's transform. Play, Resume and Update move one clock, held at
 * or below the last key's time, and Apply writes the scale found there. Evaluate needs the keys in
 * time order.
 */
#include "engine/ui/ScaleAnimation.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

void ScaleAnimation::Play() { Resume(0.0f); }

void ScaleAnimation::Resume(float time) {
  playing_ = !keys.empty();
  time_ = std::clamp(time, 0.0f, length());
  Apply();
}

void ScaleAnimation::Stop() { playing_ = false; }

Vector3 ScaleAnimation::Evaluate(float time) const {
  if (keys.empty()) return transform().localScale;
  if (time <= keys.front().time) return keys.front().scale;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const Key& next = keys[i];
    if (time > next.time) continue;
    const Key& previous = keys[i - 1];
    float span = next.time - previous.time;
    // Keys at 0 and 0.2 s with a time of 0.05 give t = 0.25.
    float t = span > 0.0f ? (time - previous.time) / span : 1.0f;
    return Vector3::Lerp(previous.scale, next.scale, t);
  }
  return keys.back().scale;
}

void ScaleAnimation::Update() {
  if (!playing_) return;
  time_ += scene().time().deltaTime();
  if (time_ >= length()) {
    time_ = length();
    playing_ = false;
  }
  Apply();
}

// Rewinds the clock without calling Apply, so the scale keeps its last written value.
void ScaleAnimation::OnDisable() {
  playing_ = false;
  time_ = 0.0f;
}

void ScaleAnimation::Apply() { transform().localScale = Evaluate(time_); }

}  // namespace engine
