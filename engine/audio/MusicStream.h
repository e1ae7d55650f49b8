#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"

struct _Mix_Music;

namespace engine {

// Music decoded while it plays (WAV or Ogg Vorbis kept encoded in memory), with fades in
// and out run by the mixer. The device has one music line: starting a stream stops any
// other stream that plays. Without a device the stream keeps its state and its fade-out
// timing, so callers see the same sequence; a track without looping then plays until
// stopped, since its length is only known to the decoder.
class MusicStream : public Component {
 public:
  // The encoded file; a playing stream stops first.
  void SetMusic(std::string name, std::vector<std::uint8_t> bytes);
  const std::string& name() const { return name_; }

  // Starts from the beginning, rising from silence over fadeIn seconds (0: at once).
  void Play(bool loop, float fadeIn = 0.0f);
  // Falls to silence over fadeOut seconds and stops (0: at once).
  void Stop(float fadeOut = 0.0f);
  void Pause();
  void Resume();
  bool isPlaying() const;
  bool isPaused() const { return playing_ && paused_; }
  bool isFadingOut() const { return playing_ && fadeOutLeft_ > 0.0f; }

  float volume() const { return volume_; }
  void SetVolume(float volume);

 protected:
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool Active() const;
  void FreeMusic();

  std::string name_;
  std::vector<std::uint8_t> bytes_;
  _Mix_Music* music_ = nullptr;
  float volume_ = 1.0f;
  bool playing_ = false;
  bool paused_ = false;
  float fadeOutLeft_ = 0.0f;

  static inline MusicStream* active_ = nullptr;
};

}  // namespace engine
