#include "app/ScenarioScene.h"

#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "shell/OrinLocalize.h"

ScenarioSceneParts BuildScenarioScene(engine::Scene& scene, const ScenarioSceneOptions& options) {
  ScenarioSceneParts parts;
  engine::Renderer::Install(scene);
  scene.CreateGameObject("Localize").AddComponent<OrinLocalize>();
  parts.screen = ScenarioScreen::Build(scene, options.uiLayer);
  return parts;
}
