#include "app/TableScreen.h"

#include "app/BannerLayout.h"
#include "app/MainScreenArrangement.h"
#include "dice/DiceArena.h"
#include "dice/DiceMain.h"
#include "dice/DiceResultMark.h"
#include "dice/DiceTableView.h"
#include "dice/ui/OrinCameraManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/ui/SpriteAtlas.h"
#include "shell/BannerSettings.h"
#include "shell/DebugOverlayBuilder.h"
#include "shell/OrinADBannerView.h"
#include "shell/OrinApplication.h"
#include "shell/OrinLocalize.h"
#include "shell/OrinSetting.h"

namespace {

// Narrow enough that a die leaning on another near a wall still shows over the floor.
constexpr float kTableFieldOfView = 40.0f;
// Around the table's rim, and in the bands behind the controls.
const engine::Color kSurroundColor{0.035f, 0.05f, 0.045f, 1.0f};

engine::Camera& AddTableCamera(engine::Scene& scene) {
  engine::GameObject& object = scene.CreateGameObject("TableCamera");
  object.tag = "MainCamera";
  auto* camera = object.AddComponent<engine::Camera>();
  camera->fieldOfView = kTableFieldOfView;
  camera->clearFlags = engine::CameraClearFlags::SolidColor;
  camera->backgroundColor = kSurroundColor;
  camera->depth = -1.0f;
  return *camera;
}

// High over the far right corner (about 60 degrees up), so a die's shadow is short and
// starts at its foot; its glare on the felt falls outside the view.
void AddKeyLight(engine::Scene& scene) {
  engine::GameObject& object = scene.CreateGameObject("KeyLight");
  object.transform().localPosition = {-4.0f, 13.0f, 6.0f};
  object.transform().LookAt({0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
  object.AddComponent<engine::Light>();
}

// Fits the arena and the camera to the dice and to the window between the screen's bands;
// fitted at once, so the first frame's touches already go through it.
DiceTableView& AddTableView(engine::Scene& scene, const TableScreenParts& parts, const TableSceneOptions& options) {
  auto* view = scene.CreateGameObject("TableView").AddComponent<DiceTableView>();
  view->camera3D = parts.tableCamera;
  view->uiCamera = parts.ui.uiCamera;
  view->cameraManager = parts.ui.cameraManager;
  view->bands = parts.ui.bands;
  parts.ui.arrangement->view = view;
  parts.ui.arrangement->Refresh();
  view->arena = parts.table.arena;
  view->main = parts.table.main;
  view->dieRadius = options.dice.dieRadius;
  view->FitToDice(0);
  parts.table.main->tableView = view;
  return *view;
}

}  // namespace

TableScreenParts BuildTableScreen(engine::Scene& scene, const TableSceneOptions& options) {
  TableScreenParts parts;
  engine::Renderer::Install(scene);
  scene.CreateGameObject("Localize").AddComponent<OrinLocalize>();
  auto* application = scene.CreateGameObject("OrinApplication").AddComponent<OrinApplication>();
  scene.CreateGameObject("OrinSetting").AddComponent<OrinSetting>();
  parts.table = BuildTableScene(scene, options);
  parts.tableCamera = &AddTableCamera(scene);
  AddKeyLight(scene);
  parts.ui = BuildTableUi(scene, parts.table, *parts.tableCamera);
  parts.banner = BuildBannerLayout(scene, parts.ui, BannerSettings::Read());
  application->adBanner = &parts.banner.banner->gameObject();
  parts.debugOverlay = &BuildDebugOverlay(scene, *parts.ui.uiRoot, *parts.table.main, engine::SpriteAtlas::Load("Atlas/ui"),
                                          *parts.ui.cameraManager, parts.table.main->appTrackingTransparency.get());
  parts.view = &AddTableView(scene, parts, options);
  return parts;
}
