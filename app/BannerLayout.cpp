#include "app/BannerLayout.h"

#include "app/MainScreenArrangement.h"
#include "catalog/SelectItems.h"
#include "dice/DiceFpsView.h"
#include "dice/DiceTitle.h"
#include "dice/ResultView.h"
#include "dice/ui/OrinCameraManager.h"
#include "dice/ui/OrinVistaOffsetZ.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/WidgetAnchor.h"
#include "engine/ui/WidgetBuilder.h"
#include "menu/DiceMenu.h"
#include "shell/AnchorOffsetY.h"
#include "shell/BannerSettings.h"
#include "shell/OrinADBannerDebug.h"
#include "shell/OrinADBannerOpt.h"
#include "shell/OrinADBannerView.h"

namespace {

constexpr const char* kAtlasPath = "Atlas/ui";
const engine::Color kPlaceholderColor{1.0f, 0.3f, 0.6f, 0.35f};
constexpr float kPlaceholderWidth = 4000.0f;

AnchorOffsetY& AddSafeAreaOffset(engine::GameObject& object, const OrinCameraManager& layout, bool upSide) {
  auto* offset = object.AddComponent<AnchorOffsetY>();
  offset->cameraManager = &layout;
  offset->isUpSide = upSide;
  return *offset;
}

// Above the safe area's bottom inset, and above the banner once it has a size.
AnchorOffsetY& KeepAboveBanner(engine::GameObject& object, const OrinCameraManager& layout) {
  AnchorOffsetY& offset = AddSafeAreaOffset(object, layout, false);
  object.AddComponent<OrinADBannerOpt>();
  return offset;
}

engine::GameObject* Owner(engine::Component* component) { return component ? &component->gameObject() : nullptr; }

engine::GameObject* ChildNamed(engine::GameObject* parent, const std::string& name) {
  if (!parent) return nullptr;
  for (engine::Transform* child : parent->transform().children()) {
    if (child->gameObject().name == name) return &child->gameObject();
    if (engine::GameObject* deeper = ChildNamed(&child->gameObject(), name)) return deeper;
  }
  return nullptr;
}

OrinADBannerView& AddBannerView(engine::Scene& scene, const OrinCameraManager& layout, const BannerSettings& settings) {
  auto* banner = scene.CreateGameObject("OrinADBannerView").AddComponent<OrinADBannerView>();
  banner->adMobAndroidTestID = settings.testUnitId;
  banner->adMobAndroidID = settings.unitId;
  banner->adMobIosID = settings.iosUnitId;
  banner->cameraManager = &layout;
  return *banner;
}

// The banner's area in debug builds, on the safe area's bottom edge under everything else.
OrinADBannerDebug& AddPlaceholder(engine::Scene& scene, engine::GameObject& uiRoot, const OrinCameraManager& layout) {
  engine::GameObject& slot = engine::WidgetBuilder::AddChild(scene, "BannerSlot", uiRoot);
  engine::WidgetBuilder::Anchor(slot, engine::Pivot::Bottom, {0.0f, 0.0f});
  AddSafeAreaOffset(slot, layout, false);
  OrinVistaOffsetZ::Place(slot, "UI_BANNER");
  engine::GameObject& element = engine::WidgetBuilder::AddChild(scene, "BannerPlaceholder", slot);
  engine::GameObject& picture = engine::WidgetBuilder::AddChild(scene, "Picture", element);
  engine::SpriteWidget& sprite =
      engine::WidgetBuilder::AddSprite(picture, engine::SpriteAtlas::Load(kAtlasPath), "white");
  sprite.pivot = engine::Pivot::Top;
  sprite.SetDimensions(kPlaceholderWidth, 1.0f);
  sprite.color = kPlaceholderColor;
  picture.SetActive(false);
  auto* placeholder = element.AddComponent<OrinADBannerDebug>();
  placeholder->sprite = &picture;
  return *placeholder;
}

}  // namespace

BannerLayoutParts BuildBannerLayout(engine::Scene& scene, TableUiParts& ui, const BannerSettings& settings) {
  engine::Scene::AwakeBatch batch(scene);
  BannerLayoutParts parts;
  const OrinCameraManager& layout = *ui.cameraManager;
  parts.banner = &AddBannerView(scene, layout, settings);

  AnchorOffsetY& rollRow = KeepAboveBanner(*ui.rollButton, layout);
  for (engine::GameObject* button : ui.controls.diceButtons) KeepAboveBanner(*button, layout);
  for (engine::GameObject* button :
       {ui.controls.logButton, ui.controls.menuButton, ui.controls.trashButton, ui.controls.bookmarkButton}) {
    KeepAboveBanner(*button, layout);
  }
  for (engine::GameObject* row : {Owner(ui.picker.picker), Owner(ui.picker.removeBar)}) {
    if (row) KeepAboveBanner(*row, layout);
  }

  engine::GameObject* resultSlot = ui.resultView ? &ui.resultView->transform().parent()->gameObject() : nullptr;
  engine::GameObject* menuRoot = Owner(ui.menu);
  engine::GameObject* topElements[] = {Owner(ui.title), Owner(ui.totalLabel), resultSlot,
                                       ui.controls.bookmarkIndicator, Owner(ui.fpsView),
                                       ChildNamed(menuRoot, "MenuHeader"), ChildNamed(menuRoot, "MenuRows")};
  AnchorOffsetY* titleRow = nullptr;
  for (engine::GameObject* element : topElements) {
    if (!element) continue;
    AnchorOffsetY& offset = AddSafeAreaOffset(*element, layout, true);
    if (!titleRow) titleRow = &offset;
  }
  parts.placeholder = &AddPlaceholder(scene, *ui.uiRoot, layout);
  ui.arrangement->bottomInset = &rollRow;
  ui.arrangement->topInset = titleRow;
  return parts;
}
