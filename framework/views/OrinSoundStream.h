#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "framework/views/OrinFadeValue.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

// One line of sound that plays one clip at a time (the scenario's music, its voice). A new
// clip waits until the old one has faded out, then starts at once; the same clip is not
// restarted. The source's volume is always masterVolume × a level: the requested volume
// while playing, the fade level while fading (the level of the previous frame, since the
// volume is set before the fade advances).
class OrinSoundStream : public engine::Component {
 public:
  using Clip = std::shared_ptr<const engine::AudioClip>;
  enum class STATUS { STOP = 0, PLAY = 1, PAUSE = 2, FADE_IN = 3, FADE_OUT = 4 };

  // fadeTime > 0 fades the playing clip out first (also when nothing plays, so the clip
  // starts fadeTime later); 0, or the clip already loaded, starts or updates it at once.
  void Play(Clip clip, float fadeTime, float volume, bool isLoop);
  // Starts the waiting clip, if any.
  void PlayNext(float fadeInTime);
  // Drops the waiting clip and fades the playing one out (at once for 0 or a silent master).
  void Stop(float fadeTime);
  void StopOrPause();
  void SetMasterVolume(float volume);

  bool IsPlaying(const Clip& clip) const;
  bool IsStop() const { return status == STATUS::STOP; }
  STATUS Status() const { return status; }
  // The clip that starts once the fade out ends (none when the fade ends in silence).
  const Clip& NextClip() const { return nextClip; }
  float MasterVolume() const { return masterVolume; }
  engine::AudioSource& Source() const { return *audioSource; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  // The current fade-out start level: the source's volume relative to the master volume.
  float CurrentLevel() const;

  engine::AudioSource* audioSource = nullptr;
  Clip nextClip;
  float nextVolume = 0.0f;
  bool nextIsLoop = false;
  STATUS status = STATUS::STOP;
  float masterVolume = 1.0f;
  float requestVolume = 0.0f;
  OrinFadeValue fadeInValue;
  OrinFadeValue fadeOutValue;
};
