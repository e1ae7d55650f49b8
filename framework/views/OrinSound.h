#pragma once

#include <memory>

namespace engine {
class AudioClip;
}

// The scenario's sound calls with the standard fade times, on OrinSoundManager::GetInstance().
class OrinSound {
 public:
  using Clip = std::shared_ptr<const engine::AudioClip>;

  static constexpr float BGM_FADE_TIME = 0.15f;
  static constexpr float VOICE_FADE_TIME = 0.05f;
  static constexpr float VOLUME = 1.0f;

  // Music loops; a change fades the old music out before the new one starts.
  static void PlayBGM(Clip clip, float fadeTime = BGM_FADE_TIME);
  static void StopBGM(float fadeTime);
  // A voice line plays once.
  static void PlayVoice(Clip clip, float fadeTime = VOICE_FADE_TIME);
  static void StopVoice(float fadeTime);
  static void PlaySE(const Clip& clip);
};
