#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;

// A sound that stays under control while it plays: volume, looping, pause, stop. Its
// position advances with the scene's unscaled time whether or not a device is open, so a
// silent run ends and loops sources at the same frames as one with sound. Disabling the
// component stops it.
class AudioSource : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;
  bool loop = false;

  // Starts the clip from its beginning (a playing source restarts).
  void Play();
  void Pause();
  void UnPause();
  void Stop();
  // Playing and not paused.
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return playing_ && paused_; }
  // Seconds into the clip.
  float time() const { return position_; }

  float volume() const { return volume_; }
  // 0 to 1; a playing source changes at once.
  void SetVolume(float volume);

 protected:
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ReleaseChannel();

  float volume_ = 1.0f;
  bool playing_ = false;
  bool paused_ = false;
  float position_ = 0.0f;
  int channel_ = -1;
};

}  // namespace engine
