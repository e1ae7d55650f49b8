/*
 * Builds the dice picker and the removal overlay as widget trees under the UI root, and registers
 * the templates from which their icons, badges and remove buttons are copied. BuildPickerScreens
 * runs the steps: the templates first, because the two screen builders load them by path, then the
 * overlay and the picker, and last the links between them and DiceMain. Both screens are left
 * inactive. Object names matter here, since the parts handed back to the caller are looked up by
 * them.
 */
#include "catalog/PickerScreenBuilder.h"

#include <string>

#include "catalog/DiceRemove.h"
#include "catalog/DiceRemoveButton.h"
#include "catalog/DiceResourceManager.h"
#include "catalog/SelectItem.h"
#include "catalog/SelectItems.h"
#include "dice/DiceMain.h"
#include "dice/ui/OrinCameraManager.h"
#include "dice/ui/OrinUIPanelClippingCamera2D.h"
#include "dice/ui/OrinVistaOffsetZ.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/ScrollDragArea.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/TouchBox.h"
#include "engine/ui/WidgetAnchor.h"
#include "engine/ui/WidgetBuilder.h"
#include "engine/ui/WidgetPanel.h"
#include "framework/views/OrinVistaSimpleButton.h"

namespace {

using engine::WidgetBuilder;

// Each path is used once to register a template and once to load it; sharing the constant keeps
// the two in step.
constexpr const char* kItemPath = "Prefabs/SelectItem";
constexpr const char* kNewIconPath = "Prefabs/SelectItemNewIcon";
constexpr const char* kRemoveButtonPath = "Prefabs/DiceRemoveButton";
constexpr const char* kClearTextKey = "REMOVE_CLEAR";

const engine::Color kPlateColor{0.96f, 0.96f, 0.93f, 1.0f};
const engine::Color kIconColor{0.10f, 0.24f, 0.16f, 1.0f};
// A light grey band: the black dice's icons read on it as well as the white ones.
const engine::Color kBackdropColor{0.62f, 0.66f, 0.64f, 0.94f};
const engine::Color kRemoveColor{0.86f, 0.16f, 0.16f, 1.0f};
const engine::Color kClearColor{0.70f, 0.12f, 0.12f, 1.0f};

// An icon of the strip: its touch area fills the 100 units to the next icon, so a drag
// that starts anywhere on the strip scrolls it.
void RegisterItemTemplate(const std::shared_ptr<engine::SpriteAtlas>& atlas) {
  engine::Template item;
  item.name = "SelectItem";
  // The build function runs when a copy is made, after this function has returned, so it holds the
  // atlas by value and keeps it alive as long as the template exists.
  item.build = [atlas](engine::Scene& scene) -> engine::GameObject& {
    engine::GameObject& object = scene.CreateGameObject("SelectItem");
    auto* component = object.AddComponent<SelectItem>();
    component->sprite = &WidgetBuilder::AddSprite(object, atlas, "");
    WidgetBuilder::AddTouchBox(object, {SelectItems::kItemSpacing, SelectItems::kItemSpacing});
    object.AddComponent<engine::ScrollDragArea>();
    // Added without Attach, so no target or message is set here; the SelectItem gets the button
    // itself.
    component->button = object.AddComponent<OrinVistaSimpleButton>();
    return object;
  };
  engine::Resources::RegisterTemplate(kItemPath, std::move(item));
}

// Its caption is on the UI's layer from the start, as the remove button's parts are.
void RegisterNewIconTemplate(const std::shared_ptr<engine::SpriteAtlas>& atlas, int uiLayer) {
  engine::Template badge;
  badge.name = "NewIcon";
  badge.build = [atlas, uiLayer](engine::Scene& scene) -> engine::GameObject& {
    engine::GameObject& object = scene.CreateGameObject("NewIcon");
    // The layer is set before the badge's parts are added, as no later step here sets it on the
    // caption.
    object.layer = uiLayer;
    DecorateNewBadge(scene, object, atlas);
    return object;
  };
  engine::Resources::RegisterTemplate(kNewIconPath, std::move(badge));
}

// A red round cross that follows its die; it shrinks on its own centre when pressed.
// Its parts are on the UI's layer from the start: only the copy's top object takes its
// parent's layer.
void RegisterRemoveButtonTemplate(const std::shared_ptr<engine::SpriteAtlas>& atlas, const PickerScreenLayout& layout,
                                  int uiLayer) {
  engine::Template remove;
  remove.name = "DiceRemoveButton";
  // The layout is copied into the function, so the caller's object need not outlive this call, and
  // a later change to it does not reach new buttons.
  remove.build = [atlas, layout, uiLayer](engine::Scene& scene) -> engine::GameObject& {
    engine::GameObject& object = scene.CreateGameObject("RemoveDie");
    object.layer = uiLayer;
    float size = layout.removeButtonSize;
    WidgetBuilder::AddPlateWithIcon(scene, object, atlas, "circle", {size, size}, kRemoveColor, "icon_close",
                                    size * 0.5f, engine::Color::white());
    // The object is its own target: the tap goes to the DiceRemoveButton added to it below. The
    // method is given as text, so renaming OnTapRemoveDice in the class needs the same change
    // here.
    OrinVistaSimpleButton::Attach(object, {size, size}, object, "OnTapRemoveDice", DiceSoundManager::SE::CANCEL);
    object.AddComponent<DiceRemoveButton>()->minOffset = layout.removeButtonOffset;
    return object;
  };
  engine::Resources::RegisterTemplate(kRemoveButtonPath, std::move(remove));
}

// Used by both screens, which share its look and place. The target differs: each passes the object
// that carries its own SelectItems or DiceRemove component, so that OnTapBack arrives at the
// screen being left.
engine::GameObject& BuildBackButton(engine::Scene& scene, engine::GameObject& parent,
                                    const std::shared_ptr<engine::SpriteAtlas>& atlas, const PickerScreenLayout& layout,
                                    std::string name, engine::GameObject& target) {
  engine::GameObject& button = WidgetBuilder::AddChild(scene, std::move(name), parent);
  button.transform().localPosition = {0.0f, layout.backY, 0.0f};
  float size = layout.backButtonSize;
  WidgetBuilder::AddPlateWithIcon(scene, button, atlas, "circle", {size, size}, kPlateColor, "icon_back", size * 0.55f,
                                  kIconColor);
  OrinVistaSimpleButton::Attach(button, {size, size}, target, "OnTapBack", DiceSoundManager::SE::CANCEL);
  return button;
}

// The strip: a horizontal scroll view whose clip window is as wide as the virtual screen.
engine::GameObject& BuildStrip(engine::Scene& scene, engine::GameObject& slide, OrinCameraManager& cameraManager,
                               const std::shared_ptr<engine::SpriteAtlas>& atlas, const PickerScreenLayout& layout,
                               SelectItems& picker) {
  engine::GameObject& backdrop = WidgetBuilder::AddChild(scene, "PickerBackdrop", slide);
  backdrop.transform().localPosition = {0.0f, layout.stripY, 0.0f};
  engine::SpriteWidget& band = WidgetBuilder::AddSprite(backdrop, atlas, "white");
  // Four default widths let the band still reach both edges on a view wider than the default. The
  // margin counts twice, above and below: a height of 100 with a margin of 10 gives 120.
  engine::Vector2 bandSize(static_cast<float>(cameraManager.DefaultWidth()) * 4.0f,
                           layout.stripHeight + layout.stripMargin * 2.0f);
  band.SetDimensions(bandSize.x, bandSize.y);
  band.color = kBackdropColor;
  band.depth = -1;
  // A touch between or beside the icons stops on the band, never reaching the table under it.
  WidgetBuilder::AddTouchBox(backdrop, bandSize);

  engine::GameObject& holder = WidgetBuilder::AddChild(scene, "PickerStripHolder", slide);
  // The holder shares stripY with the band, so the two move together when the layout changes. The
  // shift in z keeps the icons and their touch boxes off the band's own plane.
  holder.transform().localPosition = {0.0f, layout.stripY, -0.5f};
  engine::GameObject& strip = WidgetBuilder::AddChild(scene, "PickerStrip", holder);
  auto* panel = strip.AddComponent<engine::WidgetPanel>();
  panel->clipping = engine::UIClipping::Clip;
  // Icons outside this window are hidden until they are scrolled in. Its height is the strip
  // without the margins, which belong to the band alone.
  panel->SetClipRect({0.0f, 0.0f}, {static_cast<float>(cameraManager.DefaultWidth()), layout.stripHeight});
  auto* scroll = strip.AddComponent<engine::ScrollView>();
  scroll->movement = engine::ScrollView::Movement::Horizontal;
  auto* fit = strip.AddComponent<OrinUIPanelClippingCamera2D>();
  fit->cameraManager = &cameraManager;
  fit->panel = panel;
  fit->type = OrinUIPanelClippingCamera2D::TYPE::HOLIZON;
  engine::GameObject& items = WidgetBuilder::AddChild(scene, "PickerItems", strip);
  // The picker's root lies below the clip panel and the scroll view, so what is placed under it is
  // clipped with the strip. Pointing it at an object outside the strip would lose that.
  picker.root = &items;
  picker.scrollView = scroll;
  return strip;
}

// The picker comes back inactive and still without its removeView, which BuildPickerScreens sets
// once both screens exist.
SelectItems& BuildPicker(engine::Scene& scene, engine::GameObject& uiRoot, DiceMain& main,
                         DiceResourceManager& resourceManager, OrinCameraManager& cameraManager,
                         const std::shared_ptr<engine::SpriteAtlas>& atlas, const PickerScreenLayout& layout) {
  engine::GameObject& object = WidgetBuilder::AddChild(scene, "SelectItems", uiRoot);
  WidgetBuilder::Anchor(object, engine::Pivot::Bottom, {0.0f, 0.0f});
  OrinVistaOffsetZ::Place(object, "UI");
  auto* picker = object.AddComponent<SelectItems>();
  picker->diceResourceManager = &resourceManager;
  picker->main = &main;
  picker->itemTemplate = engine::Resources::LoadTemplate(kItemPath);
  picker->newIconTemplate = engine::Resources::LoadTemplate(kNewIconPath);
  // The slide's distance and time come from the layout, and offsetRoot below names the part that
  // moves: the band, the strip and the back button, which are all children of it.
  picker->scroolX = layout.slideX;
  picker->scroolTime = layout.slideTime;
  // Anchored above, so that the slide moves only its part.
  engine::GameObject& slide = WidgetBuilder::AddChild(scene, "PickerSlide", object);
  picker->offsetRoot = &slide;
  BuildStrip(scene, slide, cameraManager, atlas, layout, *picker);
  BuildBackButton(scene, slide, atlas, layout, "PickerBack", object);
  object.SetActive(false);
  return *picker;
}

// Stands at the height of the back button, moved sideways by clearButtonX, so the two share one
// row. The target has to be the overlay's root, where the DiceRemove component is.
engine::GameObject& BuildClearButton(engine::Scene& scene, engine::GameObject& parent,
                                     const std::shared_ptr<engine::SpriteAtlas>& atlas,
                                     const PickerScreenLayout& layout, engine::GameObject& target) {
  engine::GameObject& button = WidgetBuilder::AddChild(scene, "RemoveClear", parent);
  button.transform().localPosition = {layout.clearButtonX, layout.backY, 0.0f};
  engine::Vector2 size(layout.clearButtonWidth, layout.clearButtonHeight);
  engine::SpriteWidget& plate = WidgetBuilder::AddSprite(button, atlas, "button");
  // Sliced drawing keeps the corners of the sprite in shape at whatever width and height the
  // layout gives.
  plate.type = engine::SpriteType::Sliced;
  plate.SetDimensions(size.x, size.y);
  plate.color = kClearColor;
  engine::GameObject& caption = WidgetBuilder::AddChild(scene, "Caption", button);
  caption.transform().localPosition = {0.0f, 0.0f, -0.1f};
  engine::LabelWidget& label = WidgetBuilder::AddLabel(caption, 28, engine::Color::white());
  // The label gets a localization key and not a text, so the word follows the user's language.
  label.key = kClearTextKey;
  label.depth = 1;
  OrinVistaSimpleButton::Attach(button, size, target, "OnTapDiceClear", DiceSoundManager::SE::CLEAR);
  return button;
}

// Two branches hang under one root: the crosses that follow the dice, and the bar fixed to the
// bottom edge. They are placed at different offsets, so each is placed by itself and the root is
// not. Switching the root off hides both at once.
DiceRemove& BuildRemoval(engine::Scene& scene, engine::GameObject& uiRoot, DiceMain& main, engine::Camera& tableCamera,
                         engine::Camera& uiCamera, const std::shared_ptr<engine::SpriteAtlas>& atlas,
                         const PickerScreenLayout& layout) {
  engine::GameObject& object = WidgetBuilder::AddChild(scene, "DiceRemove", uiRoot);
  auto* removal = object.AddComponent<DiceRemove>();
  removal->camera3D = &tableCamera;
  removal->camera2D = &uiCamera;
  removal->main = &main;
  removal->buttonTemplate = engine::Resources::LoadTemplate(kRemoveButtonPath);
  engine::GameObject& buttons = WidgetBuilder::AddChild(scene, "RemoveButtons", object);
  // Behind the picker's strip and the back buttons, which take the touches where they stand.
  OrinVistaOffsetZ::Place(buttons, "UI_BACK");
  removal->rootBottuns = &buttons;
  engine::GameObject& bar = WidgetBuilder::AddChild(scene, "RemoveBar", object);
  WidgetBuilder::Anchor(bar, engine::Pivot::Bottom, {0.0f, 0.0f});
  OrinVistaOffsetZ::Place(bar, "UI");
  BuildBackButton(scene, bar, atlas, layout, "RemoveBack", object);
  BuildClearButton(scene, bar, atlas, layout, object);
  // The field takes the whole bar, not only the back button, so what is done to it also affects
  // the clear button.
  removal->buttonBack = &bar;
  object.SetActive(false);
  return *removal;
}

}  // namespace

// Dresses an object that the caller has made: it sets neither the object's layer nor its position.
// Depths 3 and 4 put the word over the badge and both over widgets of the same panel with a depth
// of 2 or less.
void DecorateNewBadge(engine::Scene& scene, engine::GameObject& badge, const std::shared_ptr<engine::SpriteAtlas>& atlas) {
  engine::SpriteWidget& sprite = WidgetBuilder::AddSprite(badge, atlas, "badge_new");
  sprite.MakePixelPerfect();
  sprite.depth = 3;
  engine::GameObject& caption = WidgetBuilder::AddChild(scene, "Caption", badge);
  caption.transform().localPosition = {0.0f, 0.0f, -0.1f};
  engine::LabelWidget& word = WidgetBuilder::AddLabel(caption, 20, engine::Color::white());
  word.key = "BADGE_NEW";
  word.depth = 4;
}

PickerScreenParts BuildPickerScreens(engine::Scene& scene, engine::GameObject& uiRoot, DiceMain& main,
                                     DiceResourceManager& resourceManager, engine::Camera& tableCamera,
                                     engine::Camera& uiCamera, OrinCameraManager& cameraManager,
                                     const std::shared_ptr<engine::SpriteAtlas>& atlas,
                                     const PickerScreenLayout& layout) {
  // Lives until the function returns, so it spans the linking at the end as well. The builders add
  // components first and fill in their fields afterwards, and removeView is set last of all.
  engine::Scene::AwakeBatch batch(scene);
  RegisterItemTemplate(atlas);
  // The root's layer is read now and kept inside the templates, so it has to be set before this
  // call; copies made later still use this number.
  RegisterNewIconTemplate(atlas, uiRoot.layer);
  RegisterRemoveButtonTemplate(atlas, layout, uiRoot.layer);
  PickerScreenParts parts;
  parts.removal = &BuildRemoval(scene, uiRoot, main, tableCamera, uiCamera, atlas, layout);
  parts.picker = &BuildPicker(scene, uiRoot, main, resourceManager, cameraManager, atlas, layout);
  // The picker and DiceMain share the same overlay. Neither link can be set inside BuildPicker,
  // which is not given the overlay.
  parts.picker->removeView = parts.removal;
  main.removeView = parts.removal;
  engine::Transform& picker = parts.picker->transform();
  // The paths repeat the names given in the builders above, and each result is used at once
  // without a test for null. Renaming or moving one of these objects there needs the same change
  // here.
  parts.stripBackdrop = &picker.Find("PickerSlide/PickerBackdrop")->gameObject();
  parts.stripHolder = &picker.Find("PickerSlide/PickerStripHolder")->gameObject();
  parts.stripClip = picker.Find("PickerSlide/PickerStripHolder/PickerStrip")->gameObject().GetComponent<OrinUIPanelClippingCamera2D>();
  parts.pickerBack = &picker.Find("PickerSlide/PickerBack")->gameObject();
  engine::Transform& bar = *parts.removal->transform().Find("RemoveBar");
  // The overlay hands out the anchor of its bar, because the bar is what stands at the bottom
  // edge; the picker is anchored at its root object instead.
  parts.removeBar = bar.gameObject().GetComponent<engine::WidgetAnchor>();
  parts.removeBack = &bar.Find("RemoveBack")->gameObject();
  parts.removeClear = &bar.Find("RemoveClear")->gameObject();
  return parts;
}
