#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace engine {

// A short keyframed animation of the object's local scale (a pop, a pulse), played in
// scene time. Like an engine animation it rewinds when its object is switched off: whoever
// wants an interrupted animation to continue saves time() while it plays and calls
// Resume(savedTime) when the object is back.
class ScaleAnimation : public Component {
 public:
  struct Key {
    float time = 0.0f;
    Vector3 scale = Vector3::one();
  };

  // In time order; the first key's time is usually 0. Without keys nothing moves.
  std::vector<Key> keys;

  // Plays from the first key.
  void Play();
  // Plays from `time` seconds.
  void Resume(float time);
  // Stops where it stands.
  void Stop();
  bool isPlaying() const { return playing_; }
  float time() const { return time_; }
  float length() const { return keys.empty() ? 0.0f : keys.back().time; }
  // The scale at `time` (clamped to the keys).
  Vector3 Evaluate(float time) const;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void Apply();

  bool playing_ = false;
  float time_ = 0.0f;
};

}  // namespace engine
