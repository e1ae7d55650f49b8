/*
 * Plays an encoded track on SDL_mixer's single music line while keeping its own play state, which
 * also works without a device. active_ names the stream that holds the line: Play takes it over,
 * Stop gives it up, and pause, volume and fade-out reach the mixer only while Active is true. The
 * decoder is opened by the first Play that finds a device and reused until FreeMusic.
 */
#include "engine/audio/MusicStream.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioOutput.h"
#include "engine/core/Console.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

int Milliseconds(float seconds) { return static_cast<int>(std::lround(std::max(0.0f, seconds) * 1000.0f)); }

}  // namespace

void MusicStream::SetMusic(std::string name, std::vector<std::uint8_t> bytes) {
  Stop();
  // The decoder reads bytes_ in place, so it must be freed before they are replaced.
  FreeMusic();
  name_ = std::move(name);
  bytes_ = std::move(bytes);
}

bool MusicStream::Active() const { return active_ == this && AudioOutput::IsOpen(); }

void MusicStream::Play(bool loop, float fadeIn) {
  if (bytes_.empty()) return;
  if (active_ && active_ != this) active_->Stop();
  active_ = this;
  playing_ = true;
  paused_ = false;
  fadeOutLeft_ = 0.0f;
  AudioOutput::Record(name_);
  if (!AudioOutput::IsOpen()) return;
  if (!music_) {
    // The final 1 makes SDL_mixer close the memory reader; the bytes themselves stay owned by
    // bytes_.
    music_ = Mix_LoadMUS_RW(SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size())), 1);
    if (!music_) {
      Console::Warning("audio: cannot decode music " + name_ + ": " + Mix_GetError());
      return;
    }
  }
  Mix_VolumeMusic(static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)));
  Mix_FadeInMusic(music_, loop ? -1 : 1, Milliseconds(fadeIn));
}

void MusicStream::Stop(float fadeOut) {
  if (!playing_) return;
  // A paused stream stops at once, because Update does not count a fade down while paused.
  if (fadeOut > 0.0f && !paused_) {
    fadeOutLeft_ = fadeOut;
    // The stream still counts as playing during the fade; Update calls Stop again when the time is
    // up.
    if (Active()) Mix_FadeOutMusic(Milliseconds(fadeOut));
    return;
  }
  playing_ = false;
  paused_ = false;
  fadeOutLeft_ = 0.0f;
  if (Active()) Mix_HaltMusic();
  // Cleared after the halt, since Active depends on it.
  if (active_ == this) active_ = nullptr;
}

void MusicStream::Pause() {
  if (!playing_ || paused_) return;
  paused_ = true;
  if (Active()) Mix_PauseMusic();
}

void MusicStream::Resume() {
  if (!paused_) return;
  paused_ = false;
  if (Active()) Mix_ResumeMusic();
}

bool MusicStream::isPlaying() const { return playing_ && !paused_; }

void MusicStream::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (Active()) Mix_VolumeMusic(static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)));
}

void MusicStream::Update() {
  if (!playing_ || paused_) return;
  if (fadeOutLeft_ > 0.0f) {
    fadeOutLeft_ -= scene().time().unscaledDeltaTime();
    if (fadeOutLeft_ <= 0.0f) Stop();
    return;
  }
  // A track without looping ends by itself on the device.
  if (Active() && music_ && !Mix_PlayingMusic()) Stop();
}

void MusicStream::OnDisable() { Stop(); }

void MusicStream::OnDestroy() {
  Stop();
  FreeMusic();
}

void MusicStream::FreeMusic() {
  if (!music_) return;
  Mix_FreeMusic(music_);
  music_ = nullptr;
}

}  // namespace engine
