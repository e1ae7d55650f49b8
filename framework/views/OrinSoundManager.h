#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class OrinSoundStream;

// The scenario's sound, one per process: a music stream (child "Bgm", looping) and a voice
// stream (child "Voice"), and sound effects, each on a child object named "One shot audio"
// that is destroyed when its clip has played. The same effect starts at most once per
// frame. Each kind has a master volume (1 at start) that scales what it plays; an effect
// master of 0 or less stops every effect still playing.
class OrinSoundManager : public engine::Component {
 public:
  using Clip = std::shared_ptr<const engine::AudioClip>;
  static constexpr const char* SE_OBJECT_NAME = "One shot audio";

  // The manager; without one, a scene object "SoundManager" is created to carry it.
  static OrinSoundManager& GetInstance();
  static OrinSoundManager* Instance() { return instance; }

  void PlayBGM(Clip clip, float fadeTime, float volume);
  void StopBGM(float fadeTime);
  void PlayVoice(Clip clip, float fadeTime, float volume);
  void StopVoice(float fadeTime);
  // masterVolumeSe × volume, unless that is 0 or less or the clip already started this frame.
  void PlaySE(const Clip& clip, float volume);
  engine::AudioSource& PlaySeClip(const Clip& clip, float volume);
  // The effect sources among the manager's descendants.
  std::vector<engine::AudioSource*> FindSeArray() const;
  OrinSoundStream& CreateSoundStream(const std::string& name, float volume);

  float MasterVolumeBgm() const { return masterVolumeBgm; }
  float MasterVolumeVoice() const { return masterVolumeVoice; }
  float MasterVolumeSe() const { return masterVolumeSe; }
  void SetMasterVolumeBgm(float volume);
  void SetMasterVolumeVoice(float volume);
  void SetMasterVolumeSe(float volume);

  OrinSoundStream* Bgm() const { return bgm; }
  OrinSoundStream* Voice() const { return voice; }

 protected:
  void Awake() override;
  void LateUpdate() override { curretFrameSeList.clear(); }
  void OnDestroy() override;

 private:
  static inline OrinSoundManager* instance = nullptr;

  OrinSoundStream* bgm = nullptr;
  OrinSoundStream* voice = nullptr;
  std::vector<engine::AudioSource*> curretFrameSeList;
  float masterVolumeBgm = 1.0f;
  float masterVolumeVoice = 1.0f;
  float masterVolumeSe = 1.0f;
};
