#include "app/TableScreen.h"

#include "app/TableCameraFit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "shell/OrinApplication.h"
#include "shell/OrinLocalize.h"
#include "shell/OrinSetting.h"

namespace {

engine::Camera& AddTableCamera(engine::Scene& scene, const TableSceneOptions& options) {
  engine::GameObject& object = scene.CreateGameObject("TableCamera");
  object.tag = "MainCamera";
  auto* camera = object.AddComponent<engine::Camera>();
  camera->fieldOfView = TableCameraFit::kFieldOfView;
  camera->clearFlags = engine::CameraClearFlags::SolidColor;
  camera->backgroundColor = {0.05f, 0.16f, 0.10f, 1.0f};
  camera->depth = -1.0f;
  auto* fit = object.AddComponent<TableCameraFit>();
  fit->camera = camera;
  fit->table = options;
  // Fitted at once: the first frame's touches already go through it.
  fit->Refresh();
  return *camera;
}

// From the far right corner, high enough that its glare on the felt falls outside the view.
void AddKeyLight(engine::Scene& scene) {
  engine::GameObject& object = scene.CreateGameObject("KeyLight");
  object.transform().localPosition = {-6.0f, 12.0f, 8.0f};
  object.transform().LookAt({0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
  object.AddComponent<engine::Light>();
}

}  // namespace

TableScreenParts BuildTableScreen(engine::Scene& scene, const TableSceneOptions& options) {
  TableScreenParts parts;
  engine::Renderer::Install(scene);
  scene.CreateGameObject("Localize").AddComponent<OrinLocalize>();
  scene.CreateGameObject("OrinApplication").AddComponent<OrinApplication>();
  scene.CreateGameObject("OrinSetting").AddComponent<OrinSetting>();
  parts.table = BuildTableScene(scene, options);
  parts.tableCamera = &AddTableCamera(scene, options);
  AddKeyLight(scene);
  parts.ui = BuildTableUi(scene, parts.table, *parts.tableCamera);
  return parts;
}
