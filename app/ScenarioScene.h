#pragma once

#include <string>

#include "app/ScenarioScreen.h"

class OrinMainEngine;
class OrinVistaBacklogManager;
class OrinVistaLoadingIcon;
class OrinVistaMessageWindow;
class OrinVistaSelectionManager;
class OrinVistaTitleMangager;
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
  OrinMainEngine* engine = nullptr;
  OrinVistaTitleMangager* title = nullptr;
  OrinVistaMessageWindow* messageWindow = nullptr;
  OrinVistaBacklogManager* backlog = nullptr;
  OrinVistaSelectionManager* selection = nullptr;
  OrinVistaLoadingIcon* loadingIcon = nullptr;
};

// The scenario scene: the engine driver with its data manager, input and presentation
// states, the scenario screen (ScenarioScreen) with the views that mirror the states on it
// and send its buttons' taps, the title that starts the engine, and the loading view's busy
// indicator. The dice table is not part of it.
ScenarioSceneParts BuildScenarioScene(engine::Scene& scene, const ScenarioSceneOptions& options);
