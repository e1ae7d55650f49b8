#pragma once

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "dice/DiceMain.h"
#include "persistence/OrinSave.h"

// Writes to a data folder's settings before a run starts on it.
template <typename Write>
void WithSaveIn(const std::filesystem::path& dataDir, Write write) {
  std::filesystem::create_directories(dataDir);
  engine::Prefs::Close();
  engine::Application::SetPersistentDataPath(dataDir);
  {
    engine::Scene scene;
    write(*scene.CreateGameObject("OrinSave").AddComponent<OrinSave>());
  }
  engine::Prefs::Close();
}

inline void StoreBoolIn(const std::filesystem::path& dataDir, OrinSave::KEY_BOOL key, bool value) {
  WithSaveIn(dataDir, [&](OrinSave& save) { save.WriteBool(key, value); });
}

// Leaves a data folder as a run that played the first-run tutorial to its end leaves it,
// so that a run on it starts on the plain table.
inline void FinishTutorialIn(const std::filesystem::path& dataDir) {
  WithSaveIn(dataDir, [](OrinSave& save) { DiceMain::StoreTutorialPlayed(save); });
}
