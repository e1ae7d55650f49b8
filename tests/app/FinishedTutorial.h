#pragma once

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "persistence/OrinSave.h"

// Stores a setting in a data folder before a run starts on it.
inline void StoreBoolIn(const std::filesystem::path& dataDir, OrinSave::KEY_BOOL key, bool value) {
  std::filesystem::create_directories(dataDir);
  engine::Prefs::Close();
  engine::Application::SetPersistentDataPath(dataDir);
  {
    engine::Scene scene;
    scene.CreateGameObject("OrinSave").AddComponent<OrinSave>()->WriteBool(key, value);
  }
  engine::Prefs::Close();
}

// Leaves a data folder as a run that played the first-run tutorial to its end leaves it,
// so that a run on it starts on the plain table.
inline void FinishTutorialIn(const std::filesystem::path& dataDir) {
  StoreBoolIn(dataDir, OrinSave::KEY_BOOL::END_TUTORIAL, true);
}
