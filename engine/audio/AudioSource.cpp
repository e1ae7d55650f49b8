/*
 * Keeps a clip's play state on the scene's clock and mirrors it onto a mixer channel. Play asks
 * for a channel, Update advances the position and calls Stop at the end of an unlooped clip, and
 * ReleaseChannel is the one place that hands the channel back.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Scene.h"

namespace engine {

void AudioSource::Play() {
  // The old channel goes back before its number is overwritten below, or it would stay reserved.
  ReleaseChannel();
  if (!clip) return;
  playing_ = true;
  paused_ = false;
  position_ = 0.0f;
  AudioOutput::Record(clip->name());
  channel_ = AudioOutput::StartChannel(clip, volume_, loop);
}

void AudioSource::Pause() {
  if (!playing_ || paused_) return;
  paused_ = true;
  AudioOutput::PauseChannel(channel_);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  AudioOutput::ResumeChannel(channel_);
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  position_ = 0.0f;
  ReleaseChannel();
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  AudioOutput::SetChannelVolume(channel_, volume_);
}

void AudioSource::Update() {
  if (!isPlaying() || !clip) return;
  position_ += scene().time().unscaledDeltaTime();
  float length = clip->length();
  if (position_ < length) return;
  if (loop && length > 0.0f) {
    // Keeps the overshoot, so loops do not drift: position 2.1 in a 2.0 s clip becomes 0.1.
    position_ = std::fmod(position_, length);
  } else {
    Stop();
  }
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { ReleaseChannel(); }

void AudioSource::ReleaseChannel() {
  if (channel_ < 0) return;
  AudioOutput::Release(channel_);
  channel_ = -1;
}

}  // namespace engine
