/*
 * Plays one clip at a time through the source that Awake adds, so Awake must have run before the
 * other methods are called. Play parks its request in the next* fields; either PlayNext takes it
 * up at once, or Update runs the fade-out down and then calls PlayNext. A request made during a
 * fade-out therefore replaces the one that was waiting. Stop uses the same fade-out with the
 * waiting clip emptied, so PlayNext does nothing at the end and the stream stays in STOP.
 */
#include "framework/views/OrinSoundStream.h"

#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

void OrinSoundStream::Awake() { audioSource = gameObject().AddComponent<engine::AudioSource>(); }

void OrinSoundStream::Play(Clip clip, float fadeTime, float volume, bool isLoop) {
  // Compared before the move below empties `clip`.
  const bool sameClip = clip == audioSource->clip;
  nextClip = std::move(clip);
  nextVolume = volume;
  nextIsLoop = isLoop;
  if (fadeTime <= 0.0f || sameClip) {
    PlayNext(0.0f);
    return;
  }
  status = STATUS::FADE_OUT;
  // The fade runs on levels without the master, which Update multiplies back in: a source volume
  // of 0.4 at master 0.5 starts the fade at 0.8.
  fadeOutValue.Init(fadeTime, CurrentLevel(), 0.0f);
}

// With a silent master the source's volume says nothing of its level; the requested volume
// stands in for it, so a fade that starts at master 0 ends as if it had been heard.
float OrinSoundStream::CurrentLevel() const {
  return masterVolume > 0.0f ? audioSource->volume() / masterVolume : requestVolume;
}

void OrinSoundStream::PlayNext(float fadeInTime) {
  if (!nextClip) return;
  requestVolume = nextVolume;
  if (fadeInTime > 0.0f) {
    status = STATUS::FADE_IN;
    fadeInValue.Init(fadeInTime, 0.0f, nextVolume);
    audioSource->SetVolume(0.0f);
  } else {
    status = STATUS::PLAY;
    audioSource->SetVolume(masterVolume * nextVolume);
  }
  audioSource->loop = nextIsLoop;
  // The clip already loaded skips this and carries on from where it is, with the new volume and
  // loop flag.
  if (audioSource->clip != nextClip) {
    audioSource->Stop();
    audioSource->clip = nextClip;
  }
  if (!audioSource->isPlaying()) audioSource->Play();
  nextClip = nullptr;
}

void OrinSoundStream::Stop(float fadeTime) {
  nextClip = nullptr;
  if (!audioSource->isPlaying()) return;
  if (fadeTime > 0.0f && masterVolume > 0.0f) {
    status = STATUS::FADE_OUT;
    fadeOutValue.Init(fadeTime, CurrentLevel(), 0.0f);
  } else {
    StopOrPause();
  }
}

void OrinSoundStream::StopOrPause() {
  audioSource->Stop();
  status = STATUS::STOP;
}

void OrinSoundStream::SetMasterVolume(float volume) {
  if (volume == masterVolume) return;
  masterVolume = volume;
  switch (status) {
    case STATUS::FADE_OUT: audioSource->SetVolume(volume * fadeOutValue.GetValue()); break;
    case STATUS::FADE_IN: audioSource->SetVolume(volume * fadeInValue.GetValue()); break;
    case STATUS::PLAY: audioSource->SetVolume(volume * requestVolume); break;
    case STATUS::STOP:
    case STATUS::PAUSE: break;
  }
}

bool OrinSoundStream::IsPlaying(const Clip& clip) const {
  return audioSource->isPlaying() && audioSource->clip == clip;
}

void OrinSoundStream::Update() {
  if (status == STATUS::FADE_OUT) {
    audioSource->SetVolume(masterVolume * fadeOutValue.GetValue());
    fadeOutValue.IncTime();
    if (fadeOutValue.IsEnd()) {
      StopOrPause();
      PlayNext(0.0f);
    }
  } else if (status == STATUS::FADE_IN) {
    audioSource->SetVolume(masterVolume * fadeInValue.GetValue());
    fadeInValue.IncTime();
    if (fadeInValue.IsEnd()) status = STATUS::PLAY;
  }
}
