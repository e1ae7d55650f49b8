#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "dice/DiceSoundManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

// A sound manager switched on, whose clips are a tenth of a second of silence named after
// their effects, with the play record emptied: what was played reads off the record.
inline DiceSoundManager& AddSoundManager(engine::Scene& scene) {
  engine::AudioOutput::ClearPlays();
  auto* manager = scene.CreateGameObject("DiceSoundManager").AddComponent<DiceSoundManager>();
  manager->clips.resize(DiceSoundManager::SE_COUNT);
  for (int se = 1; se < DiceSoundManager::SE_COUNT; ++se) {
    std::string name(DiceSoundManager::Name(static_cast<DiceSoundManager::SE>(se)));
    manager->clips[static_cast<std::size_t>(se)] =
        std::make_shared<engine::AudioClip>(name, 44100, 1, std::vector<std::int16_t>(4410, 0));
  }
  manager->SetEnableSub(true);
  return *manager;
}

inline std::vector<std::string> PlayedNames() {
  std::vector<std::string> names;
  for (const auto& played : engine::AudioOutput::Plays()) names.push_back(played.clip);
  return names;
}

inline int PlayCount(DiceSoundManager::SE se) {
  std::vector<std::string> names = PlayedNames();
  return static_cast<int>(std::count(names.begin(), names.end(), std::string(DiceSoundManager::Name(se))));
}
