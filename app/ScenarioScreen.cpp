/*
 * Builds the widget tree of the scenario screen and the templates for its repeated items, with no
 * story logic in it. Build creates the root, camera and layout component, then lets one function
 * per area hang its widgets below the game view or the root. All of these share one
 * ScenarioScreenParts: they read the atlas and parents from it and store what they make, so those
 * entries must be set first. Widgets whose width depends on the screen are also handed to the
 * layout component, and the sizes given here are only their starting values. The templates run
 * later, once per item wanted.
 */
#include "app/ScenarioScreen.h"

#include "app/ScenarioScreenLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/ScrollDragArea.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/TableLayout.h"
#include "engine/ui/TextureWidget.h"
#include "engine/ui/TouchBox.h"
#include "engine/ui/WidgetAnchor.h"
#include "engine/ui/WidgetBuilder.h"
#include "engine/ui/WidgetPanel.h"
#include "engine/ui/WidgetRoot.h"
#include "framework/views/OrinVistaSimpleButton.h"

namespace {

using engine::WidgetBuilder;
using Layout = ScenarioScreenLayout;

constexpr const char* kAtlasPath = "Atlas/ui";
const engine::Color kGround{0.02f, 0.03f, 0.09f, 1.0f};
// An alpha below 1 lets the picture behind the message plate show through.
const engine::Color kPlate{0.04f, 0.05f, 0.12f, 0.82f};
const engine::Color kButton{0.20f, 0.26f, 0.45f, 0.95f};
const engine::Color kItem{0.12f, 0.16f, 0.32f, 0.92f};
const engine::Color kText{0.96f, 0.96f, 0.98f, 1.0f};
const engine::Color kName{1.0f, 0.86f, 0.55f, 1.0f};
const engine::Color kRuby{0.90f, 0.92f, 1.0f, 1.0f};
const engine::Vector2 kTitleButtonSize{320.0f, 68.0f};
const engine::Vector2 kMessageButtonSize{70.0f, 44.0f};
// Leaves 4 units between buttons 70 wide; seven of them span 6 * 74 + 70 = 514, just inside the
// plate's initial 516.
constexpr float kMessageButtonStep = 74.0f;
const engine::Vector2 kCloseButtonSize{150.0f, 60.0f};
// The strip above the list that holds the close button: centred at 55, a button 60 high keeps 25
// units free above and below.
constexpr float kBacklogTop = 110.0f;
constexpr float kBacklogBottom = 40.0f;

engine::SpriteWidget& Plate(engine::GameObject& object, const std::shared_ptr<engine::SpriteAtlas>& atlas,
                            const char* sprite, engine::Vector2 size, engine::Color color) {
  engine::SpriteWidget& plate = WidgetBuilder::AddSprite(object, atlas, sprite);
  // Sliced, so that one small sprite can serve plates of very different sizes without stretching
  // its borders.
  plate.type = engine::SpriteType::Sliced;
  plate.SetDimensions(size.x, size.y);
  plate.color = color;
  return plate;
}

engine::LabelWidget& Caption(engine::Scene& scene, engine::GameObject& parent, const char* key, int size) {
  engine::GameObject& object = WidgetBuilder::AddChild(scene, "Caption", parent);
  // Moved slightly forward and given depth 2, so the text is drawn over the button's plate at
  // depth 1.
  object.transform().localPosition = {0.0f, 0.0f, -0.1f};
  engine::LabelWidget& label = WidgetBuilder::AddLabel(object, size, kText);
  label.key = key;
  label.depth = 2;
  return label;
}

// A plate with a localized caption that sends `message` (its target is set by the scene).
engine::GameObject& Button(engine::Scene& scene, engine::GameObject& parent, const char* name, const char* key,
                           engine::Vector2 size, int captionSize, const std::shared_ptr<engine::SpriteAtlas>& atlas) {
  engine::GameObject& object = WidgetBuilder::AddChild(scene, name, parent);
  Plate(object, atlas, "button", size, kButton).depth = 1;
  Caption(scene, object, key, captionSize);
  // The touch box gets the plate's size. The button is its own target for now, until the scene
  // wires it.
  OrinVistaSimpleButton::Attach(object, size, object, "", DiceSoundManager::SE::DECIDE);
  return object;
}

void BuildTitle(engine::Scene& scene, ScenarioScreenParts& parts) {
  engine::GameObject& title = WidgetBuilder::AddChild(scene, "Title", *parts.uiRoot);
  parts.title = &title;
  // 540 is a first width; the layout component keeps this pointer and sets the real one from the
  // screen's shape.
  parts.layout->titleGround = &Plate(title, parts.atlas, "white", {540.0f, Layout::kVirtualHeight}, kGround);
  engine::GameObject& name = WidgetBuilder::AddChild(scene, "TitleName", title);
  name.transform().localPosition = {0.0f, 250.0f, -0.1f};
  engine::LabelWidget& label = WidgetBuilder::AddLabel(name, 56, kName);
  label.key = "SCENARIO_TITLE";
  label.depth = 2;
  // The order matters: the scene matches titleButtons to its messages by index.
  const struct {
    const char* name;
    const char* key;
  } buttons[] = {{"TitleStart", "SCENARIO_START"}, {"TitleTest", "SCENARIO_TEST"}, {"TitleLoad", "SCENARIO_LOAD"},
                 {"TitleAlbum", "SCENARIO_ALBUM"}, {"TitleConfig", "SCENARIO_CONFIG"}};
  // Centres fall at 60, -32, -124, -216 and -308; with buttons 68 high the step of 92 leaves gaps
  // of 24.
  float y = 60.0f;
  for (const auto& button : buttons) {
    engine::GameObject& object = Button(scene, title, button.name, button.key, kTitleButtonSize, 30, parts.atlas);
    object.transform().localPosition = {0.0f, y, -0.2f};
    parts.titleButtons.push_back(&object);
    y -= 92.0f;
  }
}

// Two texture widgets, the second (the picture fading out) drawn over the first.
void FadePair(engine::Scene& scene, engine::GameObject& parent, engine::Pivot pivot, engine::TextureWidget*& current,
              engine::TextureWidget*& last) {
  engine::GameObject& currentObject = WidgetBuilder::AddChild(scene, "Current", parent);
  current = currentObject.AddComponent<engine::TextureWidget>();
  engine::GameObject& lastObject = WidgetBuilder::AddChild(scene, "Last", parent);
  last = lastObject.AddComponent<engine::TextureWidget>();
  for (engine::TextureWidget* widget : {current, last}) {
    widget->pivot = pivot;
    // Both start hidden, since neither has a picture yet.
    widget->gameObject().SetActive(false);
  }
  current->depth = 0;
  last->depth = 1;
}

void BuildPictures(engine::Scene& scene, ScenarioScreenParts& parts) {
  engine::GameObject& background = WidgetBuilder::AddChild(scene, "Background", *parts.gameView);
  FadePair(scene, background, engine::Pivot::Center, parts.backgroundCurrent, parts.backgroundLast);
  engine::GameObject& portrait = WidgetBuilder::AddChild(scene, "Character", *parts.gameView);
  WidgetBuilder::Anchor(portrait, engine::Pivot::Bottom, {0.0f, 0.0f});
  // The areas are stacked by z, more negative being nearer the viewer: pictures, message window at
  // -2, choices at -3, backlog at -4, title at -10. A new area needs a value that fits this order.
  portrait.transform().localPosition.z = -1.0f;
  FadePair(scene, portrait, engine::Pivot::Bottom, parts.portraitCurrent, parts.portraitLast);
}

void BuildMessageButtons(engine::Scene& scene, ScenarioScreenParts& parts, engine::GameObject& row) {
  // The scene wires the first six by index and takes the backlog button from the end, so a button
  // added or moved here needs the same change there.
  const struct {
    const char* name;
    const char* key;
  } buttons[] = {{"MessageBack", "SCENARIO_BACK"},        {"MessageBackTop", "SCENARIO_BACK_TOP"},
                 {"MessageSave", "SCENARIO_SAVE"},        {"MessageQuickSave", "SCENARIO_QUICK_SAVE"},
                 {"MessageLoad", "SCENARIO_LOAD_GAME"},   {"MessageQuickLoad", "SCENARIO_QUICK_LOAD"},
                 {"BacklogOpen", "SCENARIO_BACKLOG"}};
  // Three steps left of the centre, so the seven buttons run from -222 to 222 and the row is
  // centred.
  float x = -kMessageButtonStep * 3.0f;
  for (const auto& button : buttons) {
    engine::GameObject& object = Button(scene, row, button.name, button.key, kMessageButtonSize, 16, parts.atlas);
    object.transform().localPosition = {x, 0.0f, 0.0f};
    parts.messageButtons.push_back(&object);
    x += kMessageButtonStep;
  }
}

void BuildMessageWindow(engine::Scene& scene, ScenarioScreenParts& parts) {
  engine::GameObject& frame = WidgetBuilder::AddChild(scene, "MessageFrame", *parts.gameView);
  WidgetBuilder::Anchor(frame, engine::Pivot::Bottom, {0.0f, Layout::kMargin});
  frame.transform().localPosition.z = -2.0f;
  engine::GameObject& root = WidgetBuilder::AddChild(scene, "MessageRoot", frame);
  parts.messageRoot = &root;
  engine::GameObject& window = WidgetBuilder::AddChild(scene, "MessageWindow", root);
  parts.messageWindow = &window;
  engine::SpriteWidget& plate = Plate(window, parts.atlas, "panel", {516.0f, Layout::kMessageHeight}, kPlate);
  // With the pivot at the bottom the plate grows upwards from the root, which is why the offsets
  // of the texts and the button row below are counted from kMessageHeight.
  plate.pivot = engine::Pivot::Bottom;
  parts.layout->messagePlate = &plate;
  // The whole plate takes taps, and without a sound, unlike the other buttons.
  OrinVistaSimpleButton::Attach(window, {516.0f, Layout::kMessageHeight}, window, "", DiceSoundManager::SE::NONE);
  // Attach has to come first, as this looks up the touch box on the window for the layout to
  // resize.
  parts.layout->messageTouch = window.GetComponent<engine::TouchBox>();

  engine::GameObject& name = WidgetBuilder::AddChild(scene, "NameText", root);
  // Only the height counts here; the layout sets x to the plate's left inset. The same goes for
  // the message text.
  name.transform().localPosition = {0.0f, Layout::kMessageHeight - 26.0f, -0.1f};
  parts.nameText = &WidgetBuilder::AddLabel(name, 26, kName);
  parts.nameText->pivot = engine::Pivot::Left;
  parts.nameText->depth = 2;
  parts.layout->nameText = parts.nameText;

  engine::GameObject& text = WidgetBuilder::AddChild(scene, "MessageText", root);
  text.transform().localPosition = {0.0f, Layout::kMessageHeight - 58.0f, -0.1f};
  parts.messageText = &WidgetBuilder::AddLabel(text, ScenarioScreen::kTextSize, kText);
  parts.messageText->pivot = engine::Pivot::TopLeft;
  // Together with the top left pivot this keeps the first line in place while longer text extends
  // downwards.
  parts.messageText->overflow = engine::LabelOverflow::ResizeHeight;
  parts.messageText->spacingY = 14.0f;  // room for the rubies between the lines
  parts.messageText->depth = 2;
  parts.layout->messageText = parts.messageText;

  engine::GameObject& row = WidgetBuilder::AddChild(scene, "MessageButtons", root);
  // The row's centre: 8 units of space above the plate plus half a button, so kMessageHeight + 30.
  row.transform().localPosition = {0.0f, Layout::kMessageHeight + 8.0f + kMessageButtonSize.y * 0.5f, -0.1f};
  BuildMessageButtons(scene, parts, row);
}

void BuildSelection(engine::Scene& scene, ScenarioScreenParts& parts) {
  engine::GameObject& list = WidgetBuilder::AddChild(scene, "SelectionList", *parts.gameView);
  // Half an item to the left, so that items 500 wide laid out from the table's origin cover -250
  // to 250.
  list.transform().localPosition = {-ScenarioScreen::kItemWidth * 0.5f, 300.0f, -3.0f};
  parts.selectionTable = list.AddComponent<engine::TableLayout>();
  parts.selectionTable->columns = 1;
  parts.selectionTable->padding = {0.0f, 8.0f};
}

void BuildBacklog(engine::Scene& scene, ScenarioScreenParts& parts) {
  engine::GameObject& backlog = WidgetBuilder::AddChild(scene, "Backlog", *parts.gameView);
  backlog.transform().localPosition.z = -4.0f;
  parts.backlog = &backlog;
  engine::SpriteWidget& ground = Plate(backlog, parts.atlas, "white", {540.0f, Layout::kVirtualHeight}, kGround);
  ground.alpha = 0.94f;
  parts.layout->backlogGround = &ground;
  WidgetBuilder::AddTouchBox(backlog, {4000.0f, 4000.0f});  // nothing behind it takes a touch

  engine::GameObject& close = Button(scene, backlog, "BacklogClose", "SCENARIO_CLOSE", kCloseButtonSize, 26, parts.atlas);
  WidgetBuilder::Anchor(close, engine::Pivot::Top, {0.0f, -kBacklogTop * 0.5f});
  close.transform().localPosition.z = -0.2f;
  parts.backlogClose = &close;

  // What remains between the close button's strip and the bottom margin: the virtual height less
  // 150.
  const float height = Layout::kVirtualHeight - kBacklogTop - kBacklogBottom;
  engine::GameObject& top = WidgetBuilder::AddChild(scene, "BacklogTop", backlog);
  WidgetBuilder::Anchor(top, engine::Pivot::Top, {0.0f, -kBacklogTop});
  top.transform().localPosition.z = -0.1f;
  engine::GameObject& window = WidgetBuilder::AddChild(scene, "BacklogList", top);
  auto* panel = window.AddComponent<engine::WidgetPanel>();
  panel->clipping = engine::UIClipping::Clip;
  // The parent is anchored at the list's top edge, so the clip area is centred half its height
  // lower and reaches from 0 to -height. Its width of 520 leaves 10 units on either side of an
  // item.
  panel->SetClipRect({0.0f, -height * 0.5f}, {ScenarioScreen::kItemWidth + 20.0f, height});
  auto* scroll = window.AddComponent<engine::ScrollView>();
  scroll->movement = engine::ScrollView::Movement::Vertical;
  engine::GameObject& table = WidgetBuilder::AddChild(scene, "BacklogTable", window);
  table.transform().localPosition = {-ScenarioScreen::kItemWidth * 0.5f, 0.0f, 0.0f};
  parts.backlogTable = table.AddComponent<engine::TableLayout>();
  parts.backlogTable->columns = 1;
  parts.backlogTable->padding = {0.0f, 4.0f};
  // Hidden last, after its children are built; it shows once the backlog is opened.
  backlog.SetActive(false);
}

// One list item: a plate the table sizes its cell by, its label, and a simple button whose
// touch box covers the plate.
engine::GameObject& ListItem(engine::Scene& scene, const std::shared_ptr<engine::SpriteAtlas>& atlas, int uiLayer,
                             float height, bool scrolls) {
  engine::GameObject& item = scene.CreateGameObject("Item");
  // The item is created without a parent, so it is given the UI layer explicitly.
  item.layer = uiLayer;
  // Depths 3 and 4 lie above those of the message window, whose texts use 2.
  Plate(item, atlas, "button", {ScenarioScreen::kItemWidth, height}, kItem).depth = 3;
  engine::GameObject& labelObject = WidgetBuilder::AddChild(scene, "Label", item);
  labelObject.transform().localPosition = {0.0f, 0.0f, -0.1f};
  // Backlog entries, the scrolling kind, use the smaller type because they hold whole passages to
  // read back.
  engine::LabelWidget& label = WidgetBuilder::AddLabel(labelObject, scrolls ? 22 : 28, kText);
  label.overflow = engine::LabelOverflow::ResizeHeight;
  // Wraps at 468 units, 16 in from each edge of the plate; longer text grows in height, while the
  // plate keeps its own.
  label.width = ScenarioScreen::kItemWidth - 32.0f;
  label.depth = 4;
  OrinVistaSimpleButton::Attach(item, {ScenarioScreen::kItemWidth, height}, item, "OnTap", DiceSoundManager::SE::DECIDE);
  // Lets a drag that starts on an item move the list; the selection table has no scroll view, so
  // its items go without.
  if (scrolls) item.AddComponent<engine::ScrollDragArea>();
  return item;
}

}  // namespace

ScenarioScreenParts ScenarioScreen::Build(engine::Scene& scene, int uiLayer) {
  engine::Scene::AwakeBatch batch(scene);
  ScenarioScreenParts parts;
  // Loaded before any builder runs, since the plates take their sprites from it.
  parts.atlas = engine::SpriteAtlas::Load(kAtlasPath);
  engine::WidgetRoot::Parts ui = engine::WidgetRoot::CreateWithCamera(scene, "WidgetRoot", uiLayer, 1.0f);
  parts.uiCamera = ui.cameraObject->GetComponent<engine::Camera>();
  parts.uiCamera->clearFlags = engine::CameraClearFlags::SolidColor;
  parts.uiCamera->backgroundColor = engine::Color::black();
  parts.uiRoot = ui.rootObject;
  auto* root = parts.uiRoot->AddComponent<engine::WidgetRoot>();
  // Makes one widget unit the same as one unit of the layout's virtual height, so the constants
  // here hold at any resolution.
  root->manualHeight = static_cast<int>(Layout::kVirtualHeight);
  // Must exist before the builders below, which store their widgets in it.
  parts.layout = parts.uiRoot->AddComponent<ScenarioScreenLayout>();

  parts.gameView = &WidgetBuilder::AddChild(scene, "GameView", *parts.uiRoot);
  BuildPictures(scene, parts);
  BuildMessageWindow(scene, parts);
  BuildSelection(scene, parts);
  BuildBacklog(scene, parts);
  BuildTitle(scene, parts);
  // Puts the title in front of everything in the game view, the backlog included.
  parts.title->transform().localPosition.z = -10.0f;
  parts.gameView->SetActive(false);  // shown when the game starts
  return parts;
}

engine::Template ScenarioScreen::SelectionItem(const std::shared_ptr<engine::SpriteAtlas>& atlas, int uiLayer) {
  engine::Template item;
  item.name = "Selection";
  // The captured shared pointer keeps the atlas alive for as long as the template may still build
  // items.
  item.build = [atlas, uiLayer](engine::Scene& scene) -> engine::GameObject& {
    return ListItem(scene, atlas, uiLayer, kSelectionHeight, false);
  };
  return item;
}

engine::Template ScenarioScreen::BacklogItem(const std::shared_ptr<engine::SpriteAtlas>& atlas, int uiLayer) {
  engine::Template item;
  item.name = "BacklogItem";
  item.build = [atlas, uiLayer](engine::Scene& scene) -> engine::GameObject& {
    return ListItem(scene, atlas, uiLayer, kBacklogItemHeight, true);
  };
  return item;
}

engine::Template ScenarioScreen::RubyLabel(int uiLayer) {
  engine::Template ruby;
  ruby.name = "Ruby";
  ruby.build = [uiLayer](engine::Scene& scene) -> engine::GameObject& {
    engine::GameObject& object = scene.CreateGameObject("Ruby");
    object.layer = uiLayer;
    engine::LabelWidget& label = WidgetBuilder::AddLabel(object, ScenarioScreen::kRubySize, kRuby);
    // A ruby is placed by its bottom centre, so it stands upwards from the point it is given, and
    // depth 3 draws it over the main text.
    label.pivot = engine::Pivot::Bottom;
    label.depth = 3;
    return object;
  };
  return ruby;
}
