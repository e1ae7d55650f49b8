/*
 * Builds the table's screen piece by piece and wires each piece to the DiceMain of a table that
 * already exists. BuildTableUi runs the helpers in turn; a helper typically adds an object under
 * MainUI or the UI root, places it from the controls layout, gives it its component and hands
 * pointers to DiceMain, to TableUiParts or to both. Later steps read what earlier ones stored
 * there, so the order of the calls matters: the back screens and the arrangement come near the end
 * because they collect objects from all over the screen. Placing starts in portrait, and the
 * arrangement holds a portrait and a landscape place for the elements that move.
 */
#include "app/TableUi.h"

#include "app/MainScreenArrangement.h"
#include "app/MainScreenLook.h"
#include "app/SaveFailureNotice.h"
#include "catalog/DiceButton.h"
#include "catalog/DiceRemove.h"
#include "catalog/SelectItems.h"
#include "dice/Dice3DOffset.h"
#include "dice/DiceMain.h"
#include "dice/DiceFpsView.h"
#include "dice/DiceResultMark.h"
#include "dice/DiceResultMarkItem.h"
#include "dice/DiceTitle.h"
#include "dice/TutorialControlsBuilder.h"
#include "dice/DiceTouch.h"
#include "dice/ResultView.h"
#include "dice/ui/DiceBandWidget.h"
#include "dice/ui/DiceTotalLabel.h"
#include "dice/ui/OrinCameraManager.h"
#include "dice/ui/OrinScreenLayout.h"
#include "dice/ui/OrinUIRoot.h"
#include "dice/ui/OrinUiSystem.h"
#include "dice/ui/OrinVistaOffsetZ.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/gesture/TouchGestures.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/ui/WidgetAnchor.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/ButtonMessage.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/ScaleAnimation.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/TouchBox.h"
#include "engine/ui/WidgetBuilder.h"
#include "framework/views/OrinVistaSimpleButton.h"
#include "engine/ui/PermissionPrompt.h"
#include "history/DiceLogViewBuilder.h"
#include "history/DiceLogView.h"
#include "history/DiceSaveView.h"
#include "history/DiceSaveViewBuilder.h"
#include "menu/DiceMenu.h"
#include "menu/DiceMenuScreen.h"

namespace {

constexpr const char* kAtlasPath = "Atlas/ui";
// The mark template is registered and loaded under this same key, so both uses must go through the
// constant.
constexpr const char* kMarkTemplatePath = "Prefabs/DiceResultMark";
// The last total stays readable under the result panel, a step quieter than the result.
const engine::Color kLastTotalColor{0.80f, 0.88f, 0.82f, 1.0f};
// Opaque: the panel pops in over the last total, which must not show through it.
const engine::Color kPanelColor{0.03f, 0.14f, 0.08f, 1.0f};
// The screen layout takes any aspect outside its list as square (1.0): the UI goes without
// side bars up to a square screen; on wider, landscape screens the main screen's arrangement
// widens it to the whole screen.
constexpr auto kWidestUiAspect = static_cast<OrinCameraManager::ASPECT>(-1);

using engine::WidgetBuilder;

// Press and release go to DiceMain as two separate messages, so the time between them is the time
// the button is held. The place set here is the portrait one; BuildArrangement registers both
// places for the same anchor later.
engine::GameObject& BuildRollButton(engine::Scene& scene, engine::GameObject& parent, DiceMain& main,
                                    const std::shared_ptr<engine::SpriteAtlas>& atlas,
                                    const MainControlsLayout& layout) {
  engine::GameObject& button = WidgetBuilder::AddChild(scene, "RollButton", parent);
  // False asks the layout for the portrait place, true for the landscape one; the other place
  // functions of the layout take the same flag.
  ScreenPlace place = layout.RollButtonPlace(false);
  WidgetBuilder::Anchor(button, place.side, place.offset);
  OrinVistaOffsetZ::Place(button, "UI");
  engine::SpriteWidget& plate = WidgetBuilder::AddSprite(button, atlas, "button");
  plate.type = engine::SpriteType::Sliced;
  plate.SetDimensions(layout.rollButtonSize.x, layout.rollButtonSize.y);
  plate.color = MainScreenLook::kButtonColor;
  engine::GameObject& icon = WidgetBuilder::AddChild(scene, "Icon", button);
  // The icon lies on the middle of the plate, so it needs the small z step and the higher depth to
  // be drawn over it.
  icon.transform().localPosition = {0.0f, 0.0f, -0.1f};
  engine::SpriteWidget& die = WidgetBuilder::AddSprite(icon, atlas, "icon_roll");
  die.depth = 1;
  die.color = MainScreenLook::kIconColor;
  die.MakePixelPerfect();
  WidgetBuilder::AddTouchBox(button, layout.rollButtonSize);
  auto* press = button.AddComponent<OrinVistaSimpleButton>();
  press->functionName.clear();  // the roll is driven by press and release, not by the tap
  press->se = DiceSoundManager::SE::NONE;
  // The handlers are given by name, so these strings must stay equal to the names DiceMain answers
  // to; dice-sim sends the same two messages.
  WidgetBuilder::SendOn(button, engine::ButtonMessage::Trigger::OnPress, main.gameObject(), "OnPushRollBtn");
  WidgetBuilder::SendOn(button, engine::ButtonMessage::Trigger::OnRelease, main.gameObject(), "OnReleaseRollBtn");
  return button;
}

// DiceMain gets the DiceTotalLabel component, while the caller gets the bare label widget, whose
// object BuildArrangement later moves with the screen's shape.
engine::LabelWidget& BuildTotalLabel(engine::Scene& scene, engine::GameObject& parent, DiceMain& main,
                                     const MainControlsLayout& layout) {
  engine::GameObject& object = WidgetBuilder::AddChild(scene, "TotalLabel", parent);
  WidgetBuilder::Anchor(object, engine::Pivot::Top, layout.totalOffset);
  OrinVistaOffsetZ::Place(object, "UI");
  engine::LabelWidget* label = &WidgetBuilder::AddLabel(object, 72, kLastTotalColor);
  object.AddComponent<DiceBandWidget>();
  auto* total = object.AddComponent<DiceTotalLabel>();
  total->label = label;
  main.logLabel = total;
  return *label;
}

// The result panel: pops in over the last total when a roll has ended.
ResultView& BuildResultView(engine::Scene& scene, engine::GameObject& parent, DiceMain& main,
                            const std::shared_ptr<engine::SpriteAtlas>& atlas, const MainControlsLayout& layout) {
  // The slot keeps the place while the view itself is switched off between results.
  engine::GameObject& slot = WidgetBuilder::AddChild(scene, "ResultSlot", parent);
  // Same offset as the total label, so the panel covers the last total; the layer in front of it
  // decides which of the two is seen. BuildArrangement gives both the same places again, and they
  // have to stay paired there.
  WidgetBuilder::Anchor(slot, engine::Pivot::Top, layout.totalOffset);
  OrinVistaOffsetZ::Place(slot, "UI_FRONT");
  // Three levels with separate jobs: the slot is what gets moved, this object is what gets
  // switched off, and Root below it carries the visible plate and number.
  engine::GameObject& object = WidgetBuilder::AddChild(scene, "ResultView", slot);
  engine::GameObject& root = WidgetBuilder::AddChild(scene, "Root", object);
  engine::SpriteWidget& plate = WidgetBuilder::AddSprite(root, atlas, "panel");
  plate.type = engine::SpriteType::Sliced;
  plate.SetDimensions(layout.resultPanelSize.x, layout.resultPanelSize.y);
  plate.color = kPanelColor;
  // The plate sits on the Root child and not on this object, so the band widget is told which
  // widget to use.
  object.AddComponent<DiceBandWidget>()->widget = &plate;
  engine::GameObject& text = WidgetBuilder::AddChild(scene, "Label", root);
  text.transform().localPosition = {0.0f, 0.0f, -0.1f};
  engine::LabelWidget& label = WidgetBuilder::AddLabel(text, 100, MainScreenLook::kTextColor);
  label.depth = 1;
  auto* view = object.AddComponent<ResultView>();
  view->root = &root;
  view->label = &label;
  // The ease runs for 0.3 seconds, and EaseOutBack shoots a little past its end value before it
  // comes back to it.
  view->effectScale = layout.resultPopScale;
  view->effectTime = 0.3f;
  view->effectMethod = engine::EaseType::EaseOutBack;
  view->main = &main;
  // Switched off once everything is wired, so the screen starts without a result panel.
  object.SetActive(false);
  main.resultView = view;
  return *view;
}

// One die's mark: a dark disc with the counted number, popping in with a little overshoot.
void RegisterMarkTemplate(const std::shared_ptr<engine::SpriteAtlas>& atlas, int uiLayer) {
  // Only a recipe is stored here: the build function runs when a mark is made from the template.
  // It captures the atlas as a shared pointer by value, which keeps the atlas alive for as long as
  // the template exists, and it must not capture anything local to this function by reference.
  engine::Template mark;
  mark.name = "DiceResultMark";
  mark.build = [atlas, uiLayer](engine::Scene& scene) -> engine::GameObject& {
    engine::GameObject& object = scene.CreateGameObject("DiceResultMark");
    // This object is created at the top of the scene and not as a child of a UI object, so its
    // layer is set by hand; the table camera leaves that layer out.
    object.layer = uiLayer;
    engine::GameObject& root = WidgetBuilder::AddChild(scene, "Root", object);
    WidgetBuilder::AddSprite(root, atlas, "result_mark").MakePixelPerfect();
    engine::GameObject& text = WidgetBuilder::AddChild(scene, "Label", root);
    text.transform().localPosition = {0.0f, 0.0f, -0.1f};
    engine::LabelWidget& label = WidgetBuilder::AddLabel(text, 64, MainScreenLook::kTextColor);
    label.depth = 1;
    auto* pop = root.AddComponent<engine::ScaleAnimation>();
    // Times are in seconds and scales are relative to full size: the mark starts at a fifth, is 20
    // percent too large at 0.12 and reaches its true size at 0.2.
    pop->keys = {{0.0f, engine::Vector3::one() * 0.2f}, {0.12f, engine::Vector3::one() * 1.2f},
                 {0.2f, engine::Vector3::one()}};
    auto* item = object.AddComponent<DiceResultMarkItem>();
    item->root = &root;
    item->label = &label;
    item->anim = pop;
    // Only Root is hidden. The item component sits on the object above it, which stays active and
    // can show the mark later.
    root.SetActive(false);
    return object;
  };
  engine::Resources::RegisterTemplate(kMarkTemplatePath, std::move(mark));
}

// The marks belong to dice in the 3D scene but are drawn in the UI, so the component gets both
// cameras: the one that sees the dice and the one that sees the marks. They hang from the UI root
// and not from MainUI, so hiding MainUI does not hide them.
DiceResultMark& BuildResultMarks(engine::Scene& scene, engine::GameObject& uiRoot, DiceMain& main,
                                 engine::Camera& tableCamera, engine::Camera& uiCamera,
                                 const std::shared_ptr<engine::SpriteAtlas>& atlas, int uiLayer) {
  // Must come before LoadTemplate below, which asks for the template by the key registered here.
  RegisterMarkTemplate(atlas, uiLayer);
  engine::GameObject& object = WidgetBuilder::AddChild(scene, "ResultMarks", uiRoot);
  OrinVistaOffsetZ::Place(object, "UI_BACK");
  auto* marks = object.AddComponent<DiceResultMark>();
  marks->camera3D = &tableCamera;
  marks->camera2D = &uiCamera;
  // The object doubles as the parent for the marks, so they share its place in the UI_BACK layer.
  marks->rootItems = &object;
  marks->markTemplate = engine::Resources::LoadTemplate(kMarkTemplatePath);
  main.resultMark = marks;
  return *marks;
}

// The menu pointer is copied from DiceMain at this moment and not looked up again here, so the
// menu has to be known to DiceMain before this is called. BuildTableUi builds the menu just ahead
// of it for that reason.
DiceFpsView& BuildFpsView(engine::Scene& scene, engine::GameObject& uiRoot, DiceMain& main) {
  engine::GameObject& object = WidgetBuilder::AddChild(scene, "FpsLabel", uiRoot);
  WidgetBuilder::Anchor(object, engine::Pivot::TopLeft, {16.0f, -16.0f});
  OrinVistaOffsetZ::Place(object, "UI_FRONT");
  engine::LabelWidget& label = WidgetBuilder::AddLabel(object, 26, MainScreenLook::kTextColor);
  // With the pivot in the same corner as the anchor, the text grows to the right and downwards,
  // and its corner stays 16 units in from both edges whatever the number's length.
  label.pivot = engine::Pivot::TopLeft;
  auto* view = object.AddComponent<DiceFpsView>();
  view->label = &label;
  view->menu = main.menu;
  return *view;
}

// Under the title band, in front of the table and its controls, hidden until a save fails.
void BuildSaveFailureNotice(engine::Scene& scene, engine::GameObject& uiRoot) {
  // The component lives on the outer object and the text on a child, so the text can be switched
  // off while the notice itself stays active and able to show it.
  engine::GameObject& object = WidgetBuilder::AddChild(scene, "SaveNotice", uiRoot);
  auto* notice = object.AddComponent<SaveFailureNotice>();
  engine::GameObject& text = WidgetBuilder::AddChild(scene, "SaveNoticeText", object);
  WidgetBuilder::Anchor(text, engine::Pivot::Top, {0.0f, -170.0f});
  OrinVistaOffsetZ::Place(text, "UI_FRONT");
  engine::LabelWidget& label = WidgetBuilder::AddLabel(text, 28, MainScreenLook::kTextColor);
  // The width is fixed at 480 and the height follows the text, so a longer message takes more
  // lines instead of running out to the sides.
  label.overflow = engine::LabelOverflow::ResizeHeight;
  label.width = 480.0f;
  label.key = SaveFailureNotice::kTextKey;
  notice->shownObject = &text;
  notice->label = &label;
  text.SetActive(false);
}

// The title sends its tap to itself: the same object is both the button and the receiver of
// OnTapTitle.
DiceTitle& BuildTitle(engine::Scene& scene, engine::GameObject& parent, DiceMain& main,
                      const MainControlsLayout& layout) {
  engine::GameObject& object = WidgetBuilder::AddChild(scene, "Title", parent);
  WidgetBuilder::Anchor(object, engine::Pivot::Top, layout.titleOffset);
  OrinVistaOffsetZ::Place(object, "UI");
  engine::LabelWidget* label = &WidgetBuilder::AddLabel(object, 44, MainScreenLook::kTextColor);
  auto* title = object.AddComponent<DiceTitle>();
  title->main = &main;
  title->label = label;
  // A shortened title shows its whole name on a tap; the box follows its text.
  OrinVistaSimpleButton::Attach(object, {0.0f, 0.0f}, object, "OnTapTitle", DiceSoundManager::SE::NONE);
  // Fetched after Attach, which makes the object tappable; the box starts at zero size, so the
  // title needs the pointer to fit it to its text.
  title->touchBox = object.GetComponent<engine::TouchBox>();
  main.title = title;
  return *title;
}

// Connects touches to dice in two stages: the gesture recogniser finds what lies under a finger
// through the table camera, and DiceTouch turns that into dragging and throwing for DiceMain.
void BuildTouch(engine::Scene& scene, TableUiParts& parts, DiceMain& main, engine::Camera& tableCamera,
                const TableUiOptions& options) {
  engine::GameObject& object = scene.CreateGameObject("TouchInput");
  // There may be a recogniser already, for instance from a table built earlier; it is then reused
  // and not doubled. Its camera and layers are overwritten below, so touches follow the table
  // built last.
  parts.gestures = engine::TouchGestures::instance();
  if (!parts.gestures) parts.gestures = object.AddComponent<engine::TouchGestures>();
  parts.gestures->touchCamera = &tableCamera;
  // A layer is a number but a mask has one bit per layer, hence the shift: layer 3 would give 8.
  // With only the dice's bit set, fingers pass over the floor and walls.
  parts.gestures->pickableLayers = 1 << TableLayers::kDice;
  parts.touch = object.AddComponent<DiceTouch>();
  parts.touch->diceMain = &main;
  parts.touch->wallLayerMask = 1 << TableLayers::kWall;
  // Both limits are squared lengths, so they can be compared without a square root. The default
  // flick limit of 0.0025 is 0.05 squared, and 0.05 units a frame at 60 frames is 3 units a
  // second. Anyone changing a limit must square the wanted length first.
  parts.touch->flickSqrMagnitude = options.flickSqrMagnitude;
  parts.touch->dragSqrMagnitude = options.dragSqrMagnitude;
  main.touch = parts.touch;
}

// The picker's strip where the kind buttons are, its back button where the roll button is.
PickerScreenLayout PickerLayoutFor(const MainControlsLayout& controls) {
  // Both heights are taken from the controls' own rows, so moving a row moves the picker with it.
  // The function is called when the picker is built and again for the arrangement, and the two
  // must agree.
  PickerScreenLayout layout;
  layout.stripY = controls.KindRowY();
  layout.backY = controls.RollRowY();
  return layout;
}

// Hands over the floor and the left and right walls together with the table camera; nothing is
// moved or resized in this function itself.
Dice3DOffset* BuildArenaOffset(engine::Scene& scene, const TableSceneParts& table, engine::Camera& tableCamera) {
  auto* arena = scene.CreateGameObject("ArenaOffset").AddComponent<Dice3DOffset>();
  arena->camera3D = &tableCamera;
  arena->plane = table.floor;
  arena->wallLeft = table.wallLeft;
  arena->wallRight = table.wallRight;
  return arena;
}

// The object must already have its WidgetAnchor, so anchor a new element before adding it to the
// arrangement. The anchor itself is registered, along with one place for each screen shape.
void PlaceWithScreen(MainScreenArrangement& arrangement, engine::GameObject& object, ScreenPlace portrait,
                     ScreenPlace landscape) {
  arrangement.Place(*object.GetComponent<engine::WidgetAnchor>(), portrait, landscape);
}

// Moves the main screen's elements, the picker's and the removal mode's with the screen's
// shape; first arranged once the camera manager has laid the screen out.
MainScreenArrangement& BuildArrangement(engine::Scene& scene, TableUiParts& parts, const MainControlsLayout& layout) {
  // Reads the picker, tutorial, controls, total label, result view, UI camera and camera manager
  // out of the parts, so all of them must be built before this runs.
  auto* arrangement = scene.CreateGameObject("MainScreenArrangement").AddComponent<MainScreenArrangement>();
  arrangement->layout = layout;
  arrangement->pickerLayout = PickerLayoutFor(layout);
  arrangement->picker = parts.picker;
  arrangement->uiCamera = parts.uiCamera;
  arrangement->cameraManager = parts.cameraManager;
  PlaceWithScreen(*arrangement, *parts.rollButton, layout.RollButtonPlace(false), layout.RollButtonPlace(true));
  // The tutorial's skip button takes exactly the roll button's places in both shapes.
  PlaceWithScreen(*arrangement, *parts.tutorial.skip, layout.RollButtonPlace(false), layout.RollButtonPlace(true));
  // The buttons are indexed by the numeric value of the die type, so their array has to keep the
  // order of that enum. A new kind needs a button at its own index and a place in the layout.
  for (int kind = 0; kind < DiceResourceData::kTypeCount; ++kind) {
    auto type = static_cast<DiceResourceData::TYPE>(kind);
    PlaceWithScreen(*arrangement, *parts.controls.diceButtons[static_cast<std::size_t>(kind)],
                    layout.KindButtonPlace(type, false), layout.KindButtonPlace(type, true));
  }
  using Side = MainControlsLayout::SideButton;
  const std::pair<engine::GameObject*, Side> sideButtons[] = {{parts.controls.logButton, Side::Log},
                                                              {parts.controls.menuButton, Side::Menu},
                                                              {parts.controls.trashButton, Side::Trash},
                                                              {parts.controls.bookmarkButton, Side::Bookmark}};
  for (const auto& [button, side] : sideButtons) {
    PlaceWithScreen(*arrangement, *button, layout.SideButtonPlace(side, false), layout.SideButtonPlace(side, true));
  }
  PlaceWithScreen(*arrangement, parts.totalLabel->gameObject(), layout.TotalPlace(false), layout.TotalPlace(true));
  // It is the view's parent, the ResultSlot, that carries the anchor. Moving the slot also works
  // while the view below it is switched off.
  PlaceWithScreen(*arrangement, parts.resultView->transform().parent()->gameObject(), layout.TotalPlace(false),
                  layout.TotalPlace(true));
  // The indicator has the same place in both shapes, but is registered all the same so that the
  // arrangement knows its anchor.
  PlaceWithScreen(*arrangement, *parts.controls.bookmarkIndicator, layout.BookmarkIndicatorPlace(),
                  layout.BookmarkIndicatorPlace());
  return *arrangement;
}

// What the back key closes before it asks to quit, topmost first: the picker lies over
// its removal buttons.
void AddBackScreens(OrinUiSystem& system, const TableUiParts& parts) {
  // The first object is the screen in question, the second receives the named message that closes
  // it. For the picker and the removal mode both are the same object. The order of the calls is
  // the order of closing, so a new screen belongs ahead of those it covers.
  engine::GameObject& picker = parts.picker.picker->gameObject();
  engine::GameObject& removal = parts.picker.removal->gameObject();
  system.AddBackScreen(picker, picker, "Close");
  system.AddBackScreen(removal, removal, "OnTapBack");
  // Here the two differ: rootMenu is the screen, while the message goes to the object of the menu
  // component. A menu without a root is left out of the list.
  if (parts.menu->rootMenu) system.AddBackScreen(*parts.menu->rootMenu, parts.menu->gameObject(), "OnTapBack");
  system.AddBackScreen(parts.logView->gameObject(), parts.logView->gameObject(), "OnTapBack");
  system.AddBackScreen(parts.saveView->gameObject(), parts.saveView->gameObject(), "OnTapBack");
}

}  // namespace

// The table must come with its DiceMain and resource manager, as both are dereferenced. The
// returned parts hold plain pointers to objects in the scene, so they are good only as long as
// those objects live.
TableUiParts BuildTableUi(engine::Scene& scene, const TableSceneParts& table, engine::Camera& tableCamera,
                          const TableUiOptions& options) {
  // Stays in scope until the function returns, so every object below is created and wired within
  // the one batch.
  engine::Scene::AwakeBatch batch(scene);
  TableUiParts parts;
  DiceMain& main = *table.main;
  std::shared_ptr<engine::SpriteAtlas> atlas = engine::SpriteAtlas::Load(kAtlasPath);

  engine::WidgetRoot::Parts ui = engine::WidgetRoot::CreateWithCamera(scene, "WidgetRoot", options.uiLayer, 1.0f);
  parts.uiCamera = ui.cameraObject->GetComponent<engine::Camera>();
  parts.uiRoot = ui.rootObject;
  // Takes the UI layer's bit out of the table camera's mask, so the UI is drawn by its own camera
  // and not a second time in the 3D picture. For the default layer 5 this clears the bit worth 32
  // and leaves the others as they were.
  tableCamera.cullingMask &= ~(1u << static_cast<unsigned>(options.uiLayer));

  parts.cameraManager = scene.CreateGameObject("CameraManager").AddComponent<OrinCameraManager>();
  parts.cameraManager->cameras2D = {parts.uiCamera};
  // The table camera is not boxed with the UI: it fills the whole screen on every aspect,
  // landscape included, and the table's view fits the floor into the window between the bands.
  parts.cameraManager->camera2DOrthographicSize = parts.uiCamera->orthographicSize;
  parts.cameraManager->wideAspect = kWidestUiAspect;
  parts.uiRoot->AddComponent<OrinUIRoot>()->cameraManager = parts.cameraManager;

  // What is parented here goes away together when MainUI is hidden. The marks, menu, title,
  // dialogs and picker are put under the UI root instead and do not depend on it.
  parts.mainUI = &WidgetBuilder::AddChild(scene, "MainUI", *parts.uiRoot);
  main.rootMainUI = parts.mainUI;
  parts.rollButton = &BuildRollButton(scene, *parts.mainUI, main, atlas, options.controls);
  parts.controls = BuildMainControls(scene, *parts.mainUI, main, atlas, options.controls);
  parts.totalLabel = &BuildTotalLabel(scene, *parts.mainUI, main, options.controls);
  parts.resultView = &BuildResultView(scene, *parts.mainUI, main, atlas, options.controls);
  parts.resultMark = &BuildResultMarks(scene, *parts.uiRoot, main, tableCamera, *parts.uiCamera, atlas, options.uiLayer);
  parts.menu = &BuildDiceMenu(scene, *parts.uiRoot, main, table.camera, atlas);
  parts.fpsView = &BuildFpsView(scene, *parts.uiRoot, main);
  parts.title = &BuildTitle(scene, *parts.uiRoot, main, options.controls);
  BuildSaveFailureNotice(scene, *parts.uiRoot);
  parts.dialogs = BuildCommonDialogs(scene, *parts.uiRoot, atlas);
  // Needs the finished roll button, which is passed in, so it cannot move above the main controls.
  parts.tutorial = BuildTutorialControls(scene, *parts.uiRoot, *parts.rollButton, main, atlas);
  engine::PermissionPrompt::Build(scene, *parts.uiRoot, atlas);
  parts.picker = BuildPickerScreens(scene, *parts.uiRoot, main, *table.resourceManager, tableCamera, *parts.uiCamera,
                                    *parts.cameraManager, atlas, PickerLayoutFor(options.controls));
  // The kind buttons are built before the picker they open, so their pointer to it can be filled
  // in only now.
  for (engine::GameObject* button : parts.controls.diceButtons) {
    button->GetComponent<DiceButton>()->selectItems = parts.picker.picker;
  }
  parts.logView = &DiceLogViewBuilder::Build(scene, *parts.uiRoot, main, atlas, parts.cameraManager);
  parts.saveView = &DiceSaveViewBuilder::Build(scene, *parts.uiRoot, main, atlas, parts.cameraManager);
  // The indicator's object and sprite were made with the main controls; this adds the behaviour to
  // them and builds no new object for it.
  parts.favorite = &DiceSaveViewBuilder::AddIndicator(*parts.controls.bookmarkIndicator,
                                                      *parts.controls.bookmarkIndicatorSprite, main);

  // The dialogs supply the system that handles the back key. The picker, menu, log view and save
  // view are all read here, so this has to follow their building.
  AddBackScreens(*parts.dialogs.system, parts);
  BuildTouch(scene, parts, main, tableCamera, options);
  parts.arena = BuildArenaOffset(scene, table, tableCamera);
  parts.arrangement = &BuildArrangement(scene, parts, options.controls);
  // Uses the same landscape test as the arrangement, so the bands and the placed elements agree on
  // the screen's shape.
  parts.bands = options.controls.Bands(MainScreenArrangement::IsLandscape(OrinScreenLayout::ScreenAspect()));
  return parts;
}
