/*
 * Puts together the widget pieces the history and bookmark screens are made of, by adding child
 * objects and setting up their components. A caller makes a root, then a frame under it, and
 * passes the frame's widget on to place the title and other parts against it. Each method hands
 * back the part it made, so the caller can still adjust it or hang children on it. Nothing is kept
 * between calls: only the colours are shared, and the scene holds what was built. Taps leave by
 * message name, while a scroll arrow works through two components that share one view object.
 */
#include "history/HistoryScreenParts.h"

#include "dice/DiceScrollAllow.h"
#include "dice/ui/OrinCameraManager.h"
#include "dice/ui/OrinUIPanelClippingCamera2D.h"
#include "dice/ui/OrinVistaOffsetZ.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/ScreenFill.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/TouchBox.h"
#include "engine/ui/WidgetAnchor.h"
#include "engine/ui/WidgetBuilder.h"
#include "engine/ui/WidgetPanel.h"
#include "framework/views/OrinVistaSimpleButton.h"
#include "history/ScrollArrowGate.h"

namespace {

using engine::WidgetBuilder;

const engine::Color kFrameColor{0.04f, 0.11f, 0.07f, 1.0f};
const engine::Color kButtonColor{0.96f, 0.96f, 0.93f, 1.0f};
const engine::Color kButtonTextColor{0.10f, 0.24f, 0.16f, 1.0f};
const engine::Color kArrowColor{1.0f, 1.0f, 1.0f, 0.85f};
// Larger than any screen, and behind everything else on the screen.
constexpr float kBlockerSize = 8000.0f;
constexpr float kBlockerDepth = 5.0f;
constexpr float kArrowSwing = 12.0f;

}  // namespace

const engine::Color HistoryScreenParts::kPanelColor{0.13f, 0.29f, 0.19f, 1.0f};
const engine::Color HistoryScreenParts::kTextColor{1.0f, 1.0f, 1.0f, 1.0f};

engine::GameObject& HistoryScreenParts::Root(engine::Scene& scene, engine::GameObject& uiRoot, std::string name) {
  engine::GameObject& root = WidgetBuilder::AddChild(scene, std::move(name), uiRoot);
  // The front layer is chosen by name, so no z value for it is written here.
  root.AddComponent<OrinVistaOffsetZ>()->offsetName = "UI_FRONT";
  return root;
}

// The returned widget is the coloured fill, which is also what Pin and Title take as their frame.
engine::Widget& HistoryScreenParts::Frame(engine::Scene& scene, engine::GameObject& root,
                                          const std::shared_ptr<engine::SpriteAtlas>& atlas) {
  // The name is derived from the root's: a root called "Save" would get a child "SaveFrame".
  engine::GameObject& frame = WidgetBuilder::AddChild(scene, root.name + "Frame", root);
  engine::SpriteWidget& fill = WidgetBuilder::AddSprite(frame, atlas, "white");
  fill.color = kFrameColor;
  // Depths in this file run from back to front: fill -10, plates 2, icons 3, labels 5, scroll
  // arrow 30. A new part needs a value that fits this order.
  fill.depth = -10;
  frame.AddComponent<engine::ScreenFill>();
  // The touch box has a fixed size of its own and doesn't depend on ScreenFill: 8000 units square
  // reaches 4000 units to each side of the frame's centre.
  engine::TouchBox& blocker = WidgetBuilder::AddTouchBox(frame, {kBlockerSize, kBlockerSize});
  blocker.center.z = kBlockerDepth;
  return fill;
}

void HistoryScreenParts::Pin(engine::GameObject& object, engine::Widget& frame, engine::Pivot side,
                             engine::Vector2 offset) {
  // The offset counts from the frame's side, not from the parent's origin: with Top, {0, -70} lies
  // 70 units below the frame's top edge.
  WidgetBuilder::Anchor(object, side, offset, &frame);
}

engine::LabelWidget& HistoryScreenParts::Title(engine::Scene& scene, engine::Widget& frame, std::string key) {
  // No position is given because the anchor set by Pin decides where the title stands.
  engine::LabelWidget& title = Label(scene, frame.gameObject(), "Title", 44, {});
  title.key = std::move(key);
  Pin(title.gameObject(), frame, engine::Pivot::Top, {0.0f, -70.0f});
  return title;
}

// Sets neither key nor text, so the caller fills the label in through the returned reference, as
// Title does with its key.
engine::LabelWidget& HistoryScreenParts::Label(engine::Scene& scene, engine::GameObject& parent, std::string name,
                                               int fontSize, engine::Vector3 position) {
  engine::GameObject& object = WidgetBuilder::AddChild(scene, std::move(name), parent);
  object.transform().localPosition = position;
  engine::LabelWidget& label = WidgetBuilder::AddLabel(object, fontSize, kTextColor);
  label.depth = 5;
  return label;
}

// The message is the handler's name as a string, and nothing here checks that the target answers
// to it. Renaming a handler therefore means changing the string at the caller as well.
OrinVistaSimpleButton& HistoryScreenParts::Button(engine::Scene& scene, engine::GameObject& parent, std::string name,
                                                  const std::shared_ptr<engine::SpriteAtlas>& atlas,
                                                  engine::Vector2 size, engine::GameObject& target,
                                                  std::string message) {
  engine::GameObject& button = WidgetBuilder::AddChild(scene, std::move(name), parent);
  engine::SpriteWidget& plate = WidgetBuilder::AddSprite(button, atlas, "button");
  // Sliced drawing keeps the picture's borders unstretched, so one small atlas picture serves
  // buttons of any size.
  plate.type = engine::SpriteType::Sliced;
  plate.SetDimensions(size.x, size.y);
  plate.color = kButtonColor;
  plate.depth = 2;
  // Uses the same size as the plate, so the area that takes the tap is the area that is seen.
  WidgetBuilder::AddTouchBox(button, size);
  auto* press = button.AddComponent<OrinVistaSimpleButton>();
  press->target = &target;
  press->functionName = std::move(message);
  return *press;
}

engine::SpriteWidget& HistoryScreenParts::Icon(engine::Scene& scene, engine::GameObject& parent,
                                               const std::shared_ptr<engine::SpriteAtlas>& atlas,
                                               std::string spriteName) {
  engine::GameObject& object = WidgetBuilder::AddChild(scene, "Icon", parent);
  object.transform().localPosition = {0.0f, 0.0f, -0.1f};
  engine::SpriteWidget& icon = WidgetBuilder::AddSprite(object, atlas, std::move(spriteName));
  icon.color = kButtonTextColor;
  icon.depth = 3;
  // Takes the size from the atlas picture, so it must follow the choice of sprite, and a caller
  // that wants another size has to set it afterwards.
  icon.MakePixelPerfect();
  return icon;
}

engine::GameObject& HistoryScreenParts::ScrollPanel(engine::Scene& scene, engine::GameObject& parent, std::string name,
                                                    OrinCameraManager* cameraManager, bool vertical,
                                                    engine::Vector2 clipSize, int offsetSize) {
  engine::GameObject& object = WidgetBuilder::AddChild(scene, std::move(name), parent);
  auto* panel = object.AddComponent<engine::WidgetPanel>();
  panel->clipping = engine::UIClipping::Clip;
  // A vertical window hangs down from the object's origin, a horizontal one is centred on it. With
  // a clip size of {600, 800}, the vertical centre is y = -400 and the window runs from 0 down to
  // -800.
  panel->SetClipRect({0.0f, vertical ? -clipSize.y * 0.5f : 0.0f}, clipSize);
  auto* fit = object.AddComponent<OrinUIPanelClippingCamera2D>();
  fit->cameraManager = cameraManager;
  fit->panel = panel;
  // The fitting component and the ScrollView below each hold their own axis setting, and both come
  // from `vertical` so that they agree.
  fit->type = vertical ? OrinUIPanelClippingCamera2D::TYPE::VERTICAL : OrinUIPanelClippingCamera2D::TYPE::HOLIZON;
  fit->offsetSize = offsetSize;
  auto* scroll = object.AddComponent<engine::ScrollView>();
  scroll->movement = vertical ? engine::ScrollView::Movement::Vertical : engine::ScrollView::Movement::Horizontal;
  return object;
}

// Uses three nested objects: the outer one carries the components, View is turned and switched on
// and off, and Swing carries the picture. The components must not sit on View, because hiding it
// would stop the updates that can show it again.
DiceScrollAllow& HistoryScreenParts::ScrollArrow(engine::Scene& scene, engine::GameObject& parent, std::string name,
                                                 const std::shared_ptr<engine::SpriteAtlas>& atlas, float degrees,
                                                 std::string itemTag, engine::Rect hitRect,
                                                 engine::ScrollView& list) {
  engine::GameObject& object = WidgetBuilder::AddChild(scene, std::move(name), parent);
  engine::GameObject& view = WidgetBuilder::AddChild(scene, "View", object);
  view.transform().localPosition = {0.0f, 0.0f, -1.0f};
  // Turning View turns Swing's local x axis with it, so a movement along that axis follows the
  // arrow: at -90 degrees, local +x points down.
  view.transform().localRotation = engine::Quaternion::Euler(0.0f, 0.0f, degrees);
  engine::GameObject& swing = WidgetBuilder::AddChild(scene, "Swing", view);
  engine::SpriteWidget& arrow = WidgetBuilder::AddSprite(swing, atlas, "icon_back");
  arrow.color = kArrowColor;
  arrow.depth = 30;
  arrow.MakePixelPerfect();
  // The chevron of the atlas points left: turned half a turn it points along +x.
  swing.transform().localRotation = engine::Quaternion::Euler(0.0f, 0.0f, 180.0f);
  auto* allow = object.AddComponent<DiceScrollAllow>();
  allow->moveX = kArrowSwing;
  allow->rootTrans = &swing;
  allow->viewRoot = &view;
  allow->itemTagName = std::move(itemTag);
  allow->hitRect = hitRect;
  // The gate is a component of its own, so it keeps running after it has disabled the arrow and
  // can enable it again once the list has more to show.
  auto* gate = object.AddComponent<ScrollArrowGate>();
  gate->arrow = allow;
  gate->list = &list;
  // Starts hidden, so the arrow isn't seen before an update has looked at the list.
  view.SetActive(false);
  return *allow;
}
