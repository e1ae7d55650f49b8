/*
 * Assembles the bookmark screen and the main screen's bookmark indicator, and registers both with
 * the controller. Build makes the frame, back button, strip and two action buttons, then leaves
 * the screen hidden. Cards come from a template that the view runs on each opening: BuildCard
 * makes an empty card and DiceSaveItem fills it through the references set here. The buttons work
 * by message names that DiceSaveView binds, so the names must agree in both places.
 */
#include "history/DiceSaveViewBuilder.h"

#include "dice/DiceMain.h"
#include "dice/DiceScrollAllow.h"
#include "dice/DiceSoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/ScrollDragArea.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/TouchBox.h"
#include "engine/ui/WidgetBuilder.h"
#include "framework/views/OrinVistaSimpleButton.h"
#include "history/DiceFavorite.h"
#include "history/DiceSaveItem.h"
#include "history/DiceSaveView.h"
#include "history/HistoryScreenParts.h"

namespace {

using engine::WidgetBuilder;
using Parts = HistoryScreenParts;

constexpr float kCardWidth = 520.0f;
constexpr float kCardHeight = 440.0f;
constexpr float kCardGap = 24.0f;  // drawn inside the cards' boxes, which touch
// With icons 90 high, the three rows of a card are centred at 80, -10 and -100.
constexpr float kFirstIconRow = 80.0f;
constexpr float kStripHeight = 460.0f;
const engine::Vector2 kStripCentre{0.0f, 60.0f};
const engine::Color kRemoveColor{0.86f, 0.36f, 0.32f, 1.0f};

void BuildRemoveButton(engine::Scene& scene, engine::GameObject& card, DiceSaveItem& item,
                       const std::shared_ptr<engine::SpriteAtlas>& atlas) {
  // Its target is the screen, set when the card is filled.
  OrinVistaSimpleButton& remove =
      Parts::Button(scene, card, "BookmarkRemove", atlas, {220.0f, 64.0f}, card, "OnTapRemoveBookMarkButton");
  remove.se = DiceSoundManager::SE::CANCEL;
  // Centred at -176 and 64 high, the button reaches down to -208, exactly the plate's lower edge
  // (416 / 2), and stays below the third icon row's centre at -100.
  remove.gameObject().transform().localPosition = {0.0f, -176.0f, -0.2f};
  // The pointer is used directly, so Parts::Button must put a SpriteWidget on the button's own
  // object.
  remove.gameObject().GetComponent<engine::SpriteWidget>()->color = kRemoveColor;
  engine::LabelWidget& text = Parts::Label(scene, remove.gameObject(), "Text", 28, {0.0f, 0.0f, -0.1f});
  text.key = "BOOK_MARK_REMOVE";
  item.removeIcon = &remove;
}

// Makes one empty card. Like a history row it has no parent yet, so the layer is passed in and set
// before any child is added.
engine::GameObject& BuildCard(engine::Scene& scene, const std::shared_ptr<engine::SpriteAtlas>& atlas, int layer) {
  engine::GameObject& card = scene.CreateGameObject("BookmarkCard");
  card.layer = layer;  // the children take it as they are made
  card.tag = DiceSaveViewBuilder::kItemTag;
  auto* item = card.AddComponent<DiceSaveItem>();
  // Replaces the default of 0, lifting the icons so that three rows fit between the name at 168
  // and the remove button at -176.
  item->y0 = kFirstIconRow;
  item->boxCollider = &WidgetBuilder::AddTouchBox(card, {kCardWidth, kCardHeight});
  card.AddComponent<engine::ScrollDragArea>();
  engine::GameObject& background = WidgetBuilder::AddChild(scene, "Bg", card);
  engine::SpriteWidget& plate = WidgetBuilder::AddSprite(background, atlas, "panel");
  plate.type = engine::SpriteType::Sliced;
  // The plate is 496 by 416 in a box of 520 by 440: 12 bare on each side, so 24 between the plates
  // of neighbouring cards.
  plate.SetDimensions(kCardWidth - kCardGap, kCardHeight - kCardGap);
  plate.color = Parts::kPanelColor;
  item->label = &Parts::Label(scene, card, "Name", 40, {0.0f, 168.0f, -0.1f});
  engine::GameObject& icons = WidgetBuilder::AddChild(scene, "Icons", card);
  icons.transform().localPosition = {0.0f, 0.0f, -0.1f};
  item->root = &icons;
  // The fifteenth icon is the fifth in the third row, so its place is x = 180 and y = 80 - 2 * 90
  // = -100. If the icon size or the number of rows changes, this position must change too.
  engine::GameObject& more = WidgetBuilder::AddChild(scene, "Continue", card);
  // In the place of the fifteenth icon.
  more.transform().localPosition = {180.0f, kFirstIconRow - 2.0f * item->iconH, -0.1f};
  engine::SpriteWidget& dots = WidgetBuilder::AddSprite(more, atlas, "continue");
  // Uses the icons' depth, since the symbol stands in for an icon and should be layered like one.
  dots.depth = DiceSaveItem::kIconDepth;
  dots.MakePixelPerfect();
  item->continueSymbol = &more;
  // Starts hidden, because only a set too large for the fifteen places needs it.
  more.SetActive(false);
  BuildRemoveButton(scene, card, *item, atlas);
  return card;
}

// Makes the open or the add button. Both are pinned to the same spot, which works because
// DiceSaveView::ShowButtons never gets a request to show both at once.
engine::GameObject& BuildActionButton(engine::Scene& scene, engine::Widget& frame, DiceSaveView& view,
                                      const std::shared_ptr<engine::SpriteAtlas>& atlas, const char* name,
                                      const char* key, const char* message) {
  OrinVistaSimpleButton& button =
      Parts::Button(scene, frame.gameObject(), name, atlas, {320.0f, 100.0f}, view.gameObject(), message);
  engine::LabelWidget& text = Parts::Label(scene, button.gameObject(), "Text", 40, {0.0f, 0.0f, -0.1f});
  text.key = key;
  text.color = {0.10f, 0.24f, 0.16f, 1.0f};
  // The strip is centred at 60 and 460 high, so it ends at -170; this button, centred at -260 and
  // 100 high, starts at -210, which leaves 40 between them.
  Parts::Pin(button.gameObject(), frame, engine::Pivot::Center, {0.0f, -260.0f});
  return button.gameObject();
}

void BuildStrip(engine::Scene& scene, engine::GameObject& root, engine::Widget& frame, DiceSaveView& view,
                const std::shared_ptr<engine::SpriteAtlas>& atlas, OrinCameraManager* cameraManager) {
  // A separate anchor holds both the strip and its arrow, so moving kStripCentre moves the two
  // together.
  engine::GameObject& centre = WidgetBuilder::AddChild(scene, "StripCentre", root);
  Parts::Pin(centre, frame, engine::Pivot::Center, kStripCentre);
  // The panel is 640 wide and a card 520, so with one card centred, 60 of the space on each side
  // is left for its neighbours to show.
  engine::GameObject& strip =
      Parts::ScrollPanel(scene, centre, "BookmarkStrip", cameraManager, false, {640.0f, kStripHeight}, 0);
  auto* scroll = strip.GetComponent<engine::ScrollView>();
  // The screen depends on snapping: its buttons act on one centred card, so the strip should come
  // to rest on a card and not between two.
  scroll->snapToCenter = true;
  // Cards are centred, not held against the strip's left edge.
  scroll->restrictWithinPanel = false;
  // The cards get a parent of their own, which is also the strip's centerRoot. DiceSaveView adds
  // cards under it and destroys all its children on closing, so nothing else should be placed
  // there.
  engine::GameObject& items = WidgetBuilder::AddChild(scene, "ItemRoot", strip);
  scroll->centerRoot = &items;
  view.scrollView = scroll;
  view.itemRoot = &items;
  Parts::ScrollArrow(scene, centre, "BookmarkScrollAllow", atlas, 0.0f, DiceSaveViewBuilder::kItemTag,
                     {-10.0f, -30.0f, 20.0f, 60.0f}, *scroll)
      .transform()
      .localPosition = {290.0f, 0.0f, 0.0f};
}

}  // namespace

engine::Template DiceSaveViewBuilder::CardTemplate(const std::shared_ptr<engine::SpriteAtlas>& atlas, int layer) {
  engine::Template card;
  card.name = "BookmarkCard";
  // Captures by value, so the template keeps the atlas alive and can build cards on every later
  // opening.
  card.build = [atlas, layer](engine::Scene& scene) -> engine::GameObject& { return BuildCard(scene, atlas, layer); };
  return card;
}

DiceSaveView& DiceSaveViewBuilder::Build(engine::Scene& scene, engine::GameObject& uiRoot, DiceMain& main,
                                         const std::shared_ptr<engine::SpriteAtlas>& atlas,
                                         OrinCameraManager* cameraManager) {
  engine::GameObject& root = Parts::Root(scene, uiRoot, "BookmarkView");
  auto* view = root.AddComponent<DiceSaveView>();
  view->main = &main;
  view->atlas = atlas;
  // Cards take the UI root's layer through the template, because BuildCard creates them outside
  // the UI tree.
  view->itemTemplate = CardTemplate(atlas, uiRoot.layer);
  engine::Widget& frame = Parts::Frame(scene, root, atlas);
  Parts::Title(scene, frame, "BOOK_MARK_TITLE");
  OrinVistaSimpleButton& back = Parts::Button(scene, frame.gameObject(), "BookmarkBack", atlas, {100.0f, 90.0f},
                                              root, "OnTapBack");
  back.se = DiceSoundManager::SE::CANCEL;
  Parts::Icon(scene, back.gameObject(), atlas, "icon_back");
  Parts::Pin(back.gameObject(), frame, engine::Pivot::TopLeft, {75.0f, -70.0f});
  BuildStrip(scene, root, frame, *view, atlas, cameraManager);
  // Both action buttons are built here, and RefleshView chooses between them each time the screen
  // opens or the centred card changes.
  view->openBookMark =
      &BuildActionButton(scene, frame, *view, atlas, "BookmarkOpen", "BOOK_MARK_OPEN", "OnTapOpenBookMarkButton");
  view->addBookMark =
      &BuildActionButton(scene, frame, *view, atlas, "BookmarkAdd", "BOOK_MARK_ADD", "OnTapAddBookMarkButton");
  main.saveView = view;
  root.SetActive(false);
  return *view;
}

// Turns an existing sprite into the bookmark indicator and gives it to the controller, which can
// then ask it to refresh. The slot and the sprite are passed separately, so they need not be the
// same object.
DiceFavorite& DiceSaveViewBuilder::AddIndicator(engine::GameObject& slot, engine::SpriteWidget& sprite, DiceMain& main) {
  auto* favorite = slot.AddComponent<DiceFavorite>();
  favorite->main = &main;
  favorite->sprite = &sprite;
  // Takes the colour the sprite was built with in place of the field's default, so the off state
  // keeps the look chosen by the caller.
  favorite->colorOff = sprite.color;
  // A tap over the star reaches the indicator's "OnClick": it refreshes and toggles nothing.
  WidgetBuilder::AddTouchBox(slot, {sprite.width, sprite.height});
  main.favorite = favorite;
  return *favorite;
}
