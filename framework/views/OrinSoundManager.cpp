/*
 * Plays music and voice on two lasting streams and each effect on a short-lived child object of
 * its own. GetInstance creates the manager on demand; Awake claims the shared pointer and builds
 * the streams, and must have run before music or voice calls, which use them unchecked. Master
 * volumes are passed on to the streams, while effects have theirs multiplied in when they start.
 */
#include "framework/views/OrinSoundManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "framework/files/OrinToolKit.h"
#include "framework/views/OrinSoundStream.h"

namespace {

// Runs on the effect's own source, so destroying the object earlier stops it as well.
engine::Task DestroyAfter(engine::GameObject& object, float seconds) {
  co_await engine::WaitForSeconds(seconds);
  object.scene().Destroy(&object);
}

engine::GameObject& CreateChild(engine::Component& parent, std::string name) {
  engine::GameObject& child = parent.scene().CreateGameObject(std::move(name));
  // FindSeArray searches below the manager, so an effect that was not attached here would be
  // missed.
  OrinToolKit::AddChild(&parent.transform(), &child);
  return child;
}

}  // namespace

OrinSoundManager& OrinSoundManager::GetInstance() {
  if (instance) return *instance;
  engine::Scene* scene = engine::Scene::current();
  if (!scene) throw std::logic_error("OrinSoundManager needs a scene");
  return *scene->CreateGameObject("SoundManager").AddComponent<OrinSoundManager>();
}

void OrinSoundManager::Awake() {
  // A second manager removes its whole game object and returns before it builds streams, leaving
  // the first in charge.
  if (instance && instance != this) {
    scene().Destroy(&gameObject());
    return;
  }
  instance = this;
  bgm = &CreateSoundStream("Bgm", masterVolumeBgm);
  voice = &CreateSoundStream("Voice", masterVolumeVoice);
}

void OrinSoundManager::OnDestroy() {
  // A duplicate being destroyed must not clear the pointer to the manager in use.
  if (instance == this) instance = nullptr;
}

OrinSoundStream& OrinSoundManager::CreateSoundStream(const std::string& name, float volume) {
  OrinSoundStream& stream = *CreateChild(*this, name).AddComponent<OrinSoundStream>();
  stream.SetMasterVolume(volume);
  return stream;
}

void OrinSoundManager::PlayBGM(Clip clip, float fadeTime, float volume) { bgm->Play(std::move(clip), fadeTime, volume, true); }

void OrinSoundManager::StopBGM(float fadeTime) { bgm->Stop(fadeTime); }

void OrinSoundManager::PlayVoice(Clip clip, float fadeTime, float volume) {
  voice->Play(std::move(clip), fadeTime, volume, false);
}

void OrinSoundManager::StopVoice(float fadeTime) { voice->Stop(fadeTime); }

void OrinSoundManager::PlaySE(const Clip& clip, float volume) {
  const float level = masterVolumeSe * volume;
  // A silent effect creates no object at all, so raising the volume afterwards does not bring it
  // in.
  if (level <= 0.0f || !clip) return;
  // Clips are compared by pointer: the same clip requested twice while its source is listed plays
  // once instead of doubling in loudness.
  const bool startedThisFrame = std::any_of(curretFrameSeList.begin(), curretFrameSeList.end(),
                                            [&clip](const engine::AudioSource* source) { return source->clip == clip; });
  if (startedThisFrame) return;
  curretFrameSeList.push_back(&PlaySeClip(clip, level));
}

engine::AudioSource& OrinSoundManager::PlaySeClip(const Clip& clip, float volume) {
  // The name is the mark by which FindSeArray later tells effects from other sources.
  engine::GameObject& object = CreateChild(*this, SE_OBJECT_NAME);
  engine::AudioSource& source = *object.AddComponent<engine::AudioSource>();
  source.clip = clip;
  source.SetVolume(volume);
  source.Play();
  // The object lives as long as the clip lasts, counted from this start.
  source.StartTask(DestroyAfter(object, clip->length()));
  return source;
}

std::vector<engine::AudioSource*> OrinSoundManager::FindSeArray() const {
  std::vector<engine::AudioSource*> effects;
  for (engine::AudioSource* source : gameObject().GetComponentsInChildren<engine::AudioSource>()) {
    if (source->gameObject().name == SE_OBJECT_NAME) effects.push_back(source);
  }
  return effects;
}

void OrinSoundManager::SetMasterVolumeBgm(float volume) {
  if (volume == masterVolumeBgm) return;
  // Stored even when no stream exists yet, since Awake hands the stored value to the stream it
  // creates.
  masterVolumeBgm = volume;
  if (bgm) bgm->SetMasterVolume(volume);
}

void OrinSoundManager::SetMasterVolumeVoice(float volume) {
  if (volume == masterVolumeVoice) return;
  masterVolumeVoice = volume;
  if (voice) voice->SetMasterVolume(volume);
}

void OrinSoundManager::SetMasterVolumeSe(float volume) {
  if (volume == masterVolumeSe) return;
  masterVolumeSe = volume;
  // Running effects keep the level they started with; just a drop to zero or below reaches them,
  // by stopping them.
  if (volume > 0.0f) return;
  for (engine::AudioSource* effect : FindSeArray()) {
    if (effect->isPlaying()) effect->Stop();
  }
}
