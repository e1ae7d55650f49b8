/*
 * Assembles the history screen once and wires it to its view and to the controller. Build makes
 * the fixed parts: header, list panel, empty note and arrow. Rows are not made here; the view gets
 * a template whose build function runs BuildRow for each entry when the screen opens. Buttons
 * reach the view by message name, and DiceLogItem finds a row's parts through the references
 * BuildRow sets.
 */
#include "history/DiceLogViewBuilder.h"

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
#include "history/DiceLogItem.h"
#include "history/DiceLogView.h"
#include "history/HistoryScreenParts.h"

namespace {

using engine::WidgetBuilder;
using Parts = HistoryScreenParts;

constexpr float kRowWidth = 600.0f;
constexpr float kRowHeight = 96.0f;
constexpr float kRowGap = 8.0f;  // drawn between rows inside their boxes, so the rows still touch
constexpr float kListTop = 140.0f;
constexpr int kListBottomMargin = 30;
constexpr float kListWidth = 620.0f;

// The message names given to the two buttons must match those bound in DiceLogView::BindMessages,
// since they are plain strings that the compiler does not check.
void BuildHeader(engine::Scene& scene, engine::Widget& frame, DiceLogView& view,
                 const std::shared_ptr<engine::SpriteAtlas>& atlas) {
  Parts::Title(scene, frame, "LOG_TITLE");
  OrinVistaSimpleButton& back = Parts::Button(scene, frame.gameObject(), "LogBack", atlas, {100.0f, 90.0f},
                                              view.gameObject(), "OnTapBack");
  back.se = DiceSoundManager::SE::CANCEL;
  Parts::Icon(scene, back.gameObject(), atlas, "icon_back");
  Parts::Pin(back.gameObject(), frame, engine::Pivot::TopLeft, {75.0f, -70.0f});
  OrinVistaSimpleButton& clear = Parts::Button(scene, frame.gameObject(), "LogClear", atlas, {170.0f, 80.0f},
                                               view.gameObject(), "OnTapClear");
  clear.se = DiceSoundManager::SE::CLEAR;
  engine::LabelWidget& text = Parts::Label(scene, clear.gameObject(), "Text", 32, {0.0f, 0.0f, -0.1f});
  text.key = "LOG_CLEAR";
  text.color = {0.10f, 0.24f, 0.16f, 1.0f};
  Parts::Pin(clear.gameObject(), frame, engine::Pivot::TopRight, {-105.0f, -70.0f});
}

// Makes one empty row; DiceLogItem::Init fills it later. The row is created without a parent, so
// its layer is passed in and must be set before the first child is added.
engine::GameObject& BuildRow(engine::Scene& scene, const std::shared_ptr<engine::SpriteAtlas>& atlas, int layer) {
  engine::GameObject& row = scene.CreateGameObject("LogItem");
  row.layer = layer;  // the children take it as they are made
  row.tag = DiceLogViewBuilder::kItemTag;
  auto* item = row.AddComponent<DiceLogItem>();
  // Init returns this box's height as the row's height, so the box, not the visible plate, decides
  // where the next row starts.
  item->touchBox = &WidgetBuilder::AddTouchBox(row, {kRowWidth, kRowHeight});
  row.AddComponent<engine::ScrollDragArea>();
  engine::GameObject& background = WidgetBuilder::AddChild(scene, "Bg", row);
  engine::SpriteWidget& plate = WidgetBuilder::AddSprite(background, atlas, "panel");
  plate.type = engine::SpriteType::Sliced;
  // The plate is 96 - 8 = 88 high inside a box of 96, which leaves 4 bare at the top and bottom
  // and so 8 between neighbouring plates.
  plate.SetDimensions(kRowWidth, kRowHeight - kRowGap);
  plate.color = Parts::kPanelColor;
  // Listed so that GrowBy stretches the plate together with the touch box when an entry needs more
  // than one row of icons.
  item->bgArray.push_back(&plate);
  engine::LabelWidget& index = Parts::Label(scene, row, "Index", 28, {-290.0f, 0.0f, -0.1f});
  // Anchored by its left edge, so a longer position such as "100." grows to the right and stays
  // inside the row, whose edge is at -300.
  index.pivot = engine::Pivot::Left;
  item->indexLabel = &index;
  engine::LabelWidget& total = Parts::Label(scene, row, "Total", 52, {288.0f, 0.0f, -0.1f});
  // Anchored by its right edge, 12 inside the row's edge at 300, so totals of different lengths
  // line up on the right.
  total.pivot = engine::Pivot::Right;
  item->label = &total;
  item->nameLabel = &Parts::Label(scene, row, "Name", 24, {0.0f, 0.0f, -0.1f});
  engine::GameObject& icons = WidgetBuilder::AddChild(scene, "Icons", row);
  icons.transform().localPosition = {0.0f, 0.0f, -0.1f};
  // The icons get a parent of their own so that GrowBy can move them all at once; without it Init
  // adds no icons.
  item->root = &icons;
  return row;
}

}  // namespace

engine::Template DiceLogViewBuilder::RowTemplate(const std::shared_ptr<engine::SpriteAtlas>& atlas, int layer) {
  engine::Template row;
  row.name = "LogItem";
  // Captures by value, so the function holds its own share of the atlas and can still build rows
  // long after Build has returned.
  row.build = [atlas, layer](engine::Scene& scene) -> engine::GameObject& { return BuildRow(scene, atlas, layer); };
  return row;
}

DiceLogView& DiceLogViewBuilder::Build(engine::Scene& scene, engine::GameObject& uiRoot, DiceMain& main,
                                       const std::shared_ptr<engine::SpriteAtlas>& atlas,
                                       OrinCameraManager* cameraManager) {
  engine::GameObject& root = Parts::Root(scene, uiRoot, "LogView");
  auto* view = root.AddComponent<DiceLogView>();
  view->main = &main;
  view->atlas = atlas;
  view->itemTemplate = RowTemplate(atlas, uiRoot.layer);
  engine::Widget& frame = Parts::Frame(scene, root, atlas);
  BuildHeader(scene, frame, *view, atlas);

  engine::GameObject& top = WidgetBuilder::AddChild(scene, "ListTop", root);
  // The list hangs from an anchor pinned 140 below the frame's top, which leaves the space above
  // it to the header.
  Parts::Pin(top, frame, engine::Pivot::Top, {0.0f, -kListTop});
  // The last argument comes to -140 - 30 = -170: the header space above the list plus the margin
  // below it.
  engine::GameObject& list = Parts::ScrollPanel(scene, top, "LogList", cameraManager, true, {kListWidth, 800.0f},
                                                -static_cast<int>(kListTop) - kListBottomMargin);
  view->scrollView = list.GetComponent<engine::ScrollView>();
  engine::LabelWidget& empty = Parts::Label(scene, root, "LogEmpty", 34, {0.0f, 0.0f, -0.2f});
  empty.key = "LOG_EMPTY";
  Parts::Pin(empty.gameObject(), frame, engine::Pivot::Top, {0.0f, -kListTop - 120.0f});
  view->emptyNote = &empty.gameObject();

  // Gets the same tag that BuildRow puts on the rows, so both must keep using kItemTag.
  DiceScrollAllow& arrow = Parts::ScrollArrow(scene, root, "LogScrollAllow", atlas, -90.0f, kItemTag,
                                              {-30.0f, -10.0f, 60.0f, 20.0f}, *view->scrollView);
  Parts::Pin(arrow.gameObject(), frame, engine::Pivot::Bottom, {0.0f, 70.0f});

  main.logView = view;
  root.SetActive(false);
  return *view;
}
