#pragma once

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "persistence/OrinSave.h"

// Leaves a data folder as a run that played the first-run tutorial to its end leaves it,
// so that a run on it starts on the plain table.
inline void FinishTutorialIn(const std::filesystem::path& dataDir) {
  std::filesystem::create_directories(dataDir);
  engine::Prefs::Close();
  engine::Application::SetPersistentDataPath(dataDir);
  {
    engine::Scene scene;
    auto* save = scene.CreateGameObject("OrinSave").AddComponent<OrinSave>();
    save->WriteBool(OrinSave::KEY_BOOL::END_TUTORIAL, true);
  }
  engine::Prefs::Close();
}
