#include "app/TableUi.h"

#include "app/MainScreenLook.h"
#include "dice/Dice3DOffset.h"
#include "dice/DiceMain.h"
#include "dice/DiceTitle.h"
#include "dice/DiceTouch.h"
#include "dice/ui/DiceTotalLabel.h"
#include "dice/ui/OrinCameraManager.h"
#include "dice/ui/OrinUIRoot.h"
#include "dice/ui/OrinVistaOffsetZ.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/gesture/TouchGestures.h"
#include "engine/render/Camera.h"
#include "engine/ui/WidgetAnchor.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/ButtonMessage.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/TouchBox.h"
#include "engine/ui/WidgetBuilder.h"
#include "framework/views/OrinVistaSimpleButton.h"

namespace {

constexpr const char* kAtlasPath = "Atlas/ui";

using engine::WidgetBuilder;

engine::GameObject& BuildRollButton(engine::Scene& scene, engine::GameObject& parent, DiceMain& main,
                                    const std::shared_ptr<engine::SpriteAtlas>& atlas,
                                    const MainControlsLayout& layout) {
  engine::GameObject& button = WidgetBuilder::AddChild(scene, "RollButton", parent);
  WidgetBuilder::Anchor(button, engine::Pivot::Bottom, {0.0f, layout.RollRowY()});
  OrinVistaOffsetZ::Place(button, "UI");
  engine::SpriteWidget& plate = WidgetBuilder::AddSprite(button, atlas, "button");
  plate.type = engine::SpriteType::Sliced;
  plate.SetDimensions(layout.rollButtonSize.x, layout.rollButtonSize.y);
  plate.color = MainScreenLook::kButtonColor;
  engine::GameObject& icon = WidgetBuilder::AddChild(scene, "Icon", button);
  icon.transform().localPosition = {0.0f, 0.0f, -0.1f};
  engine::SpriteWidget& die = WidgetBuilder::AddSprite(icon, atlas, "icon_roll");
  die.depth = 1;
  die.color = MainScreenLook::kIconColor;
  die.MakePixelPerfect();
  WidgetBuilder::AddTouchBox(button, layout.rollButtonSize);
  auto* press = button.AddComponent<OrinVistaSimpleButton>();
  press->functionName.clear();  // the roll is driven by press and release, not by the tap
  press->se = DiceSE::NONE;
  WidgetBuilder::SendOn(button, engine::ButtonMessage::Trigger::OnPress, main.gameObject(), "OnPushRollBtn");
  WidgetBuilder::SendOn(button, engine::ButtonMessage::Trigger::OnRelease, main.gameObject(), "OnReleaseRollBtn");
  return button;
}

engine::LabelWidget& BuildTotalLabel(engine::Scene& scene, engine::GameObject& parent, DiceMain& main) {
  engine::GameObject& object = WidgetBuilder::AddChild(scene, "TotalLabel", parent);
  WidgetBuilder::Anchor(object, engine::Pivot::Center, {0.0f, 120.0f});
  OrinVistaOffsetZ::Place(object, "UI_FRONT");
  engine::LabelWidget* label = &WidgetBuilder::AddLabel(object, 120, MainScreenLook::kTextColor);
  auto* total = object.AddComponent<DiceTotalLabel>();
  total->label = label;
  main.logLabel = total;
  return *label;
}

DiceTitle& BuildTitle(engine::Scene& scene, engine::GameObject& parent, DiceMain& main) {
  engine::GameObject& object = WidgetBuilder::AddChild(scene, "Title", parent);
  WidgetBuilder::Anchor(object, engine::Pivot::Top, {0.0f, -70.0f});
  OrinVistaOffsetZ::Place(object, "UI");
  engine::LabelWidget* label = &WidgetBuilder::AddLabel(object, 44, MainScreenLook::kTextColor);
  auto* title = object.AddComponent<DiceTitle>();
  title->main = &main;
  title->label = label;
  main.title = title;
  return *title;
}

void BuildTouch(engine::Scene& scene, TableUiParts& parts, DiceMain& main, engine::Camera& tableCamera,
                const TableUiOptions& options) {
  engine::GameObject& object = scene.CreateGameObject("TouchInput");
  parts.gestures = engine::TouchGestures::instance();
  if (!parts.gestures) parts.gestures = object.AddComponent<engine::TouchGestures>();
  parts.gestures->touchCamera = &tableCamera;
  parts.gestures->pickableLayers = 1 << TableLayers::kDice;
  parts.touch = object.AddComponent<DiceTouch>();
  parts.touch->diceMain = &main;
  parts.touch->wallLayerMask = 1 << TableLayers::kWall;
  parts.touch->flickSqrMagnitude = options.flickSqrMagnitude;
  parts.touch->dragSqrMagnitude = options.dragSqrMagnitude;
  main.touch = parts.touch;
}

Dice3DOffset* BuildArenaOffset(engine::Scene& scene, const TableSceneParts& table, engine::Camera& tableCamera) {
  auto* arena = scene.CreateGameObject("ArenaOffset").AddComponent<Dice3DOffset>();
  arena->camera3D = &tableCamera;
  arena->plane = table.floor;
  arena->wallLeft = table.wallLeft;
  arena->wallRight = table.wallRight;
  return arena;
}

}  // namespace

TableUiParts BuildTableUi(engine::Scene& scene, const TableSceneParts& table, engine::Camera& tableCamera,
                          const TableUiOptions& options) {
  engine::Scene::AwakeBatch batch(scene);
  TableUiParts parts;
  DiceMain& main = *table.main;
  std::shared_ptr<engine::SpriteAtlas> atlas = engine::SpriteAtlas::Load(kAtlasPath);

  engine::WidgetRoot::Parts ui = engine::WidgetRoot::CreateWithCamera(scene, "WidgetRoot", options.uiLayer, 1.0f);
  parts.uiCamera = ui.cameraObject->GetComponent<engine::Camera>();
  parts.uiRoot = ui.rootObject;
  tableCamera.cullingMask &= ~(1u << static_cast<unsigned>(options.uiLayer));

  parts.cameraManager = scene.CreateGameObject("CameraManager").AddComponent<OrinCameraManager>();
  parts.cameraManager->cameras2D = {parts.uiCamera};
  parts.cameraManager->cameras3D = {&tableCamera};
  parts.cameraManager->camera2DOrthographicSize = parts.uiCamera->orthographicSize;
  parts.uiRoot->AddComponent<OrinUIRoot>()->cameraManager = parts.cameraManager;

  parts.mainUI = &WidgetBuilder::AddChild(scene, "MainUI", *parts.uiRoot);
  main.rootMainUI = parts.mainUI;
  parts.rollButton = &BuildRollButton(scene, *parts.mainUI, main, atlas, options.controls);
  parts.controls = BuildMainControls(scene, *parts.mainUI, main, atlas, options.controls);
  parts.totalLabel = &BuildTotalLabel(scene, *parts.mainUI, main);
  parts.title = &BuildTitle(scene, *parts.uiRoot, main);

  BuildTouch(scene, parts, main, tableCamera, options);
  parts.arena = BuildArenaOffset(scene, table, tableCamera);
  return parts;
}
