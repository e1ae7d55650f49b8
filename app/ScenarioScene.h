#pragma once

#include <string>

#include "app/ScenarioScreen.h"

namespace engine {
class Scene;
}

struct ScenarioSceneOptions {
  // The setting files the title starts: the sample story, and the test set of every command.
  std::string urlGame = "Story/Setting.csv";
  std::string urlTest = "StoryTest/Setting.csv";
  bool isDebugBoot = false;  // start the game at once, without the title
  int uiLayer = 5;
};

struct ScenarioSceneParts {
  ScenarioScreenParts screen;
};

// The scenario scene: the engine driver with its data manager, input and presentation
// states, the scenario screen (ScenarioScreen) and the views that mirror the states on it,
// the title that starts the engine and the loading view's busy indicator.
ScenarioSceneParts BuildScenarioScene(engine::Scene& scene, const ScenarioSceneOptions& options);
