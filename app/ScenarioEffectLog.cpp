/*
 * Compares the sound manager's effect sources with those of the previous frame and logs the
 * newcomers that have a clip.
 */
#include "app/ScenarioEffectLog.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "framework/views/OrinSoundManager.h"

void ScenarioEffectLog::LateUpdate() {
  const OrinSoundManager* manager = OrinSoundManager::Instance();
  if (!manager) return;
  std::set<const engine::AudioSource*> now;
  for (const engine::AudioSource* source : manager->FindSeArray()) {
    now.insert(source);
    if (!seen_.contains(source) && source->clip) effects_.push_back({source->clip->name(), scene().time().frameCount()});
  }
  // Sources that have gone are dropped here.
  seen_ = std::move(now);
}
