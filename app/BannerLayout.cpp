/*
 * Adds the banner view to the scene, then walks the UI tree and gives elements anchored to the top
 * or bottom an offset component tied to the camera manager. An element that already carries such
 * an offset is passed over, so the component itself marks what is done. The debug placeholder gets
 * its own offset outside the walk. The arrangement receives its two insets last, because they are
 * looked up on the roll button and the title after the walk has reached them.
 */
#include "app/BannerLayout.h"

#include "app/MainScreenArrangement.h"
#include "dice/DiceTitle.h"
#include "dice/ui/OrinCameraManager.h"
#include "dice/ui/OrinVistaOffsetZ.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/WidgetAnchor.h"
#include "engine/ui/WidgetBuilder.h"
#include "shell/AnchorOffsetY.h"
#include "shell/BannerSettings.h"
#include "shell/OrinADBannerDebug.h"
#include "shell/OrinADBannerOpt.h"
#include "shell/OrinADBannerView.h"

namespace {

constexpr const char* kAtlasPath = "Atlas/ui";
const engine::Color kPlaceholderColor{1.0f, 0.3f, 0.6f, 0.35f};
constexpr float kPlaceholderWidth = 4000.0f;

// The component keeps a pointer to the camera manager, so `layout` has to outlive the object.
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

bool AtBottom(engine::Pivot side) {
  return side == engine::Pivot::BottomLeft || side == engine::Pivot::Bottom || side == engine::Pivot::BottomRight;
}

bool AtTop(engine::Pivot side) {
  return side == engine::Pivot::TopLeft || side == engine::Pivot::Top || side == engine::Pivot::TopRight;
}

// Every element anchored to a bottom side or corner of any screen keeps above the safe area
// and the banner, every one anchored to the top below the safe area.
void KeepAnchoredElementsSafe(engine::GameObject& uiRoot, const OrinCameraManager& layout) {
  for (engine::WidgetAnchor* anchor : uiRoot.GetComponentsInChildren<engine::WidgetAnchor>(true)) {
    engine::GameObject& element = anchor->gameObject();
    // An offset set up earlier is kept as it is, and no element ends up with two of them.
    if (element.GetComponent<AnchorOffsetY>()) continue;
    if (AtBottom(anchor->side)) KeepAboveBanner(element, layout);
    // A side belongs to at most one of the two groups, so one element never gets both offsets; a
    // side in neither group gets none.
    if (AtTop(anchor->side)) AddSafeAreaOffset(element, layout, true);
  }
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
  // The slot stands where the banner itself goes, so it takes the safe-area offset alone. With
  // KeepAboveBanner it would also be lifted over the banner it marks.
  AddSafeAreaOffset(slot, layout, false);
  OrinVistaOffsetZ::Place(slot, "UI_BANNER");
  engine::GameObject& element = engine::WidgetBuilder::AddChild(scene, "BannerPlaceholder", slot);
  engine::GameObject& picture = engine::WidgetBuilder::AddChild(scene, "Picture", element);
  engine::SpriteWidget& sprite =
      engine::WidgetBuilder::AddSprite(picture, engine::SpriteAtlas::Load(kAtlasPath), "white");
  sprite.pivot = engine::Pivot::Top;
  sprite.SetDimensions(kPlaceholderWidth, 1.0f);
  sprite.color = kPlaceholderColor;
  // Only the picture is hidden. The debug component sits on its parent, which stays active, and
  // reaches the picture through the pointer set below.
  picture.SetActive(false);
  auto* placeholder = element.AddComponent<OrinADBannerDebug>();
  placeholder->sprite = &picture;
  return *placeholder;
}

}  // namespace

BannerLayoutParts BuildBannerLayout(engine::Scene& scene, TableUiParts& ui, const BannerSettings& settings) {
  // The batch stays open until the function returns, so it spans the field assignments that follow
  // each AddComponent.
  engine::Scene::AwakeBatch batch(scene);
  BannerLayoutParts parts;
  const OrinCameraManager& layout = *ui.cameraManager;
  parts.banner = &AddBannerView(scene, layout, settings);

  KeepAnchoredElementsSafe(*ui.uiRoot, layout);
  parts.placeholder = &AddPlaceholder(scene, *ui.uiRoot, layout);
  ui.arrangement->bottomInset = ui.rollButton->GetComponent<AnchorOffsetY>();
  // The title is optional; without one the arrangement gets a null top inset.
  ui.arrangement->topInset = ui.title ? ui.title->gameObject().GetComponent<AnchorOffsetY>() : nullptr;
  return parts;
}
