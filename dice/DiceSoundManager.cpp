/*
 * Effect numbers are mapped to clips and played as one-shots through a single claimed instance.
 * Awake claims the place and OnDestroy releases it; the static calls look the instance up each
 * time and do nothing without one. LoadClips builds its table in the same numbering that PlaySESub
 * uses as an index.
 */
#include "dice/DiceSoundManager.h"

#include <array>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/SingleInstance.h"
#include "engine/resources/Resources.h"
#include "shell/Debug.h"

namespace {

// The order must follow SE, because the position is the effect number. A new effect needs SE_COUNT
// raised too.
constexpr std::array<std::string_view, DiceSoundManager::SE_COUNT> kNames = {
    "NONE", "DECIDE", "CANCEL", "PAGE_OPEN", "PAGE_CLOSE", "DICE_ROLLING", "DICE_ROLL", "RESULT_VIEW", "LOCK", "CLEAR",
};

}  // namespace

DiceSoundManager* DiceSoundManager::GetInstance() { return engine::SingleInstance<DiceSoundManager>::Get(); }

void DiceSoundManager::Awake() { engine::SingleInstance<DiceSoundManager>::Claim(this); }

void DiceSoundManager::OnDestroy() { engine::SingleInstance<DiceSoundManager>::Release(this); }

void DiceSoundManager::PlaySE(SE se, float vol) {
  if (DiceSoundManager* manager = GetInstance()) manager->PlaySESub(se, vol);
}

void DiceSoundManager::SetEnable(bool enable) {
  if (DiceSoundManager* manager = GetInstance()) manager->SetEnableSub(enable);
}

void DiceSoundManager::PlaySESub(SE se, float) {
  if (se == SE::NONE || !isEnable) return;
  auto index = static_cast<std::size_t>(se);
  // Covers a table that is empty or too short as well as a clip that failed to load.
  if (index >= clips.size() || !clips[index]) return;
  engine::AudioOutput::PlayOneShot(clips[index], 1.0f);
}

void DiceSoundManager::SetEnableSub(bool enable) { isEnable = enable; }

std::string_view DiceSoundManager::Name(SE se) {
  auto index = static_cast<std::size_t>(se);
  return index < kNames.size() ? kNames[index] : "NONE";
}

DiceSoundManager::SE DiceSoundManager::FromName(std::string_view name) {
  // Starts at 1, so "NONE" ends in the same result as an unknown name.
  for (std::size_t i = 1; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<SE>(i);
  }
  return SE::NONE;
}

std::vector<std::shared_ptr<const engine::AudioClip>> DiceSoundManager::LoadClips(std::string_view folder) {
  // Sized up front so a missing clip shifts nothing: without PAGE_OPEN, entry 3 stays null and
  // PAGE_CLOSE is still entry 4.
  std::vector<std::shared_ptr<const engine::AudioClip>> loaded(SE_COUNT);
  for (std::size_t i = 1; i < kNames.size(); ++i) {
    std::string path = std::string(folder) + "/" + std::string(kNames[i]);
    loaded[i] = engine::Resources::Load<engine::AudioClip>(path);
    if (!loaded[i]) Debug::LogError("The sound effect " + path + " is missing; it stays silent");
  }
  return loaded;
}
