/*
 * Creates the overlay's objects in code and hands the parts that change at run time to a
 * DebugPrintVista, which shows and hides them afterwards. The tap area and the three pages are
 * siblings under the overlay, each anchored to the top edge through AddPage, so they follow the
 * safe area separately. Clicks travel as named messages to the overlay object, where
 * DebugPrintVista binds the names to its handlers. Nothing is hidden here: the parts are left
 * active until DebugPrintVista::Start clears them.
 */
#include "shell/DebugOverlayBuilder.h"

#include <string>

#include "dice/DiceMain.h"
#include "dice/ui/OrinVistaOffsetZ.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/TextList.h"
#include "engine/ui/TouchBox.h"
#include "engine/ui/WidgetBuilder.h"
#include "shell/AnchorOffsetY.h"
#include "shell/DebugPrintVista.h"
#include "shell/WrapperAppTrackingTransparency.h"

namespace {

using engine::WidgetBuilder;

// A strip at the top edge's middle, over the title, where no screen has a control: the
// corners hold the back buttons and the screens' own buttons.
constexpr engine::Vector2 kTapSize{180.0f, 72.0f};
// Smaller than the tap area, leaving 15 units at each side and 8 above and below.
constexpr engine::Vector2 kPageButtonSize{150.0f, 56.0f};
constexpr engine::Vector2 kInfoSize{420.0f, 330.0f};
constexpr engine::Vector2 kLogSize{600.0f, 640.0f};
constexpr engine::Vector2 kMenuButtonSize{420.0f, 74.0f};
// From one button's centre to the next: with buttons 74 high, the gap is 12.
constexpr float kMenuPitch = 86.0f;
// The tap area reaches down to -72, so the pages begin 78 units below it.
constexpr float kPageTop = -150.0f;
const engine::Color kPanelColor{0.0f, 0.0f, 0.0f, 0.78f};
const engine::Color kButtonColor{0.85f, 0.25f, 0.45f, 1.0f};
const engine::Color kTextColor{1.0f, 1.0f, 1.0f, 1.0f};

// Gives the object a plain plate by tinting the "white" sprite. The plate is returned so that a
// caller can still adjust it, as the menu buttons do with its depth.
engine::SpriteWidget& AddPanel(engine::GameObject& object, const std::shared_ptr<engine::SpriteAtlas>& atlas,
                               engine::Vector2 size, engine::Pivot pivot, engine::Color color) {
  engine::SpriteWidget& plate = WidgetBuilder::AddSprite(object, atlas, "white");
  plate.pivot = pivot;
  plate.SetDimensions(size.x, size.y);
  plate.color = color;
  return plate;
}

// Depth 2 is one above the menu buttons' plates, which use 1. The text gets an object of its own,
// so it can be placed apart from its parent's plate.
engine::LabelWidget& AddText(engine::Scene& scene, engine::GameObject& parent, engine::Vector3 position, int size,
                             engine::Pivot pivot) {
  engine::GameObject& text = WidgetBuilder::AddChild(scene, "Text", parent);
  text.transform().localPosition = position;
  engine::LabelWidget& label = WidgetBuilder::AddLabel(text, size, kTextColor);
  label.pivot = pivot;
  label.depth = 2;
  return label;
}

// A page anchored at the top of the screen, below the tap area, inside the safe area.
engine::GameObject& AddPage(engine::Scene& scene, engine::GameObject& overlay, const char* name, engine::Pivot side,
                            engine::Vector2 offset, const IOrinVirtualScreen& layout) {
  engine::GameObject& page = WidgetBuilder::AddChild(scene, name, overlay);
  // The anchor comes before AnchorOffsetY, whose Awake looks for it on the same object and would
  // otherwise move the local position instead.
  WidgetBuilder::Anchor(page, side, offset);
  auto* safeArea = page.AddComponent<AnchorOffsetY>();
  safeArea->isUpSide = true;
  safeArea->cameraManager = &layout;
  return page;
}

// Rows count from 0 at the top. The message must be spelled as in DebugPrintVista::BindMessages,
// since the two are matched by text. The label is returned for captions that change later.
engine::LabelWidget& AddMenuButton(engine::Scene& scene, engine::GameObject& menu, DebugPrintVista& vista,
                                   const std::shared_ptr<engine::SpriteAtlas>& atlas, const char* name,
                                   std::string caption, int row, std::string message) {
  engine::GameObject& button = WidgetBuilder::AddChild(scene, name, menu);
  // Row 0 is centred at -40 - 37 = -77, which puts its top edge 40 below the panel's; row 5 is at
  // -77 - 430 = -507.
  button.transform().localPosition = {0.0f, -40.0f - kMenuButtonSize.y * 0.5f - kMenuPitch * row, -0.5f};
  AddPanel(button, atlas, kMenuButtonSize, engine::Pivot::Center, kButtonColor).depth = 1;
  engine::LabelWidget& label = AddText(scene, button, {0.0f, 0.0f, -0.1f}, 24, engine::Pivot::Center);
  label.SetText(std::move(caption));
  WidgetBuilder::AddTouchBox(button, kMenuButtonSize);
  // The click goes to the overlay's object, not to the button, because the handlers are in
  // DebugPrintVista.
  WidgetBuilder::SendOn(button, engine::ButtonMessage::Trigger::OnClick, vista.gameObject(), std::move(message));
  return label;
}

void BuildMenu(engine::Scene& scene, engine::GameObject& menu, DebugPrintVista& vista,
               const std::shared_ptr<engine::SpriteAtlas>& atlas) {
  // Six rows give 80 + 516 = 596. The last button ends at -544, leaving 52 below it. Another row
  // needs the 6 raised as well.
  float height = 80.0f + kMenuPitch * 6.0f;
  AddPanel(menu, atlas, {kMenuButtonSize.x + 40.0f, height}, engine::Pivot::Top, kPanelColor);
  AddMenuButton(scene, menu, vista, atlas, "DebugClearSaveData", "セーブデータ削除", 0, "OnTapClearSaveData");
  AddMenuButton(scene, menu, vista, atlas, "DebugCaptureScreen", "スクリーンショット", 1, "OnTapCaptureScreen");
  AddMenuButton(scene, menu, vista, atlas, "DebugToggleTutorial", "チュートリアル切替", 2, "OnTapButtonToggleTutorial");
  AddMenuButton(scene, menu, vista, atlas, "DebugOpenScShoSet", "撮影用セット", 3, "OnTapButtonOpenScShoSet");
  // Kept because CoMenuPage rewrites this caption with the tracking status each time the menu
  // opens.
  vista.trackingButtonLabel =
      &AddMenuButton(scene, menu, vista, atlas, "DebugAdTracking", "広告トラッキング", 4, "OnTapButtonOpenAdTracking");
  AddMenuButton(scene, menu, vista, atlas, "DebugMediationTestSuite", "Mediation Test Suite", 5,
                "OnTapButtonOpenMediationTestSuite");
}

}  // namespace

DebugPrintVista& BuildDebugOverlay(engine::Scene& scene, engine::GameObject& uiRoot, DiceMain& main,
                                   const std::shared_ptr<engine::SpriteAtlas>& atlas, const IOrinVirtualScreen& layout,
                                   Orin::WrapperAppTrackingTransparency* tracking) {
  // Opened before the first component is added: AnchorOffsetY's Awake reads isUpSide and
  // cameraManager, which AddPage assigns only after AddComponent.
  engine::Scene::AwakeBatch batch(scene);
  engine::GameObject& overlay = WidgetBuilder::AddChild(scene, "DebugOverlay", uiRoot);
  OrinVistaOffsetZ::Place(overlay, "DEBUG");
  auto* vista = overlay.AddComponent<DebugPrintVista>();
  vista->main = &main;
  // With null here the tracking button does nothing, as its handler checks the reference first.
  vista->trackingTransparency = tracking;

  // The centre is half the height, 36 units, below the edge, so the area starts right at the edge.
  engine::GameObject& tap = AddPage(scene, overlay, "DebugTap", engine::Pivot::Top, {0.0f, -kTapSize.y * 0.5f}, layout);
  vista->debugCollider = &WidgetBuilder::AddTouchBox(tap, kTapSize);
  WidgetBuilder::SendOn(tap, engine::ButtonMessage::Trigger::OnClick, overlay, "OnTap");
  // A child of the tap area without a touch box of its own: it moves with the area and can be
  // hidden while the area goes on taking taps.
  engine::GameObject& pageButton = WidgetBuilder::AddChild(scene, "DebugPageButton", tap);
  AddPanel(pageButton, atlas, kPageButtonSize, engine::Pivot::Center, kButtonColor);
  vista->buttonSprite = &pageButton;
  vista->buttonLabel = &AddText(scene, pageButton, {0.0f, 0.0f, -0.1f}, 26, engine::Pivot::Center);

  engine::GameObject& info =
      AddPage(scene, overlay, "DebugInfo", engine::Pivot::TopLeft, {16.0f, kPageTop}, layout);
  AddPanel(info, atlas, kInfoSize, engine::Pivot::TopLeft, kPanelColor);
  vista->debugInfo = &info;
  vista->debugInfoLabel = &AddText(scene, info, {16.0f, -16.0f, -0.1f}, 24, engine::Pivot::TopLeft);

  engine::GameObject& log = AddPage(scene, overlay, "DebugLog", engine::Pivot::Top, {0.0f, kPageTop}, layout);
  AddPanel(log, atlas, kLogSize, engine::Pivot::Top, kPanelColor);
  // The panel hangs from its top middle, so its left edge is at -300 and the text starts at -284,
  // 16 units inside.
  engine::LabelWidget& logText = AddText(scene, log, {-kLogSize.x * 0.5f + 16.0f, -16.0f, -0.1f}, 20,
                                         engine::Pivot::TopLeft);
  logText.overflow = engine::LabelOverflow::ResizeHeight;
  // Twice the 16 unit margin is taken off: 568 wide here, and 608 high for the list below.
  logText.width = kLogSize.x - 32.0f;
  auto* list = log.AddComponent<engine::TextList>();
  list->textLabel = &logText;
  list->height = kLogSize.y - 32.0f;
  vista->debugLog = &log;
  vista->debugLogTextList = list;

  engine::GameObject& menu = AddPage(scene, overlay, "DebugMenu", engine::Pivot::Top, {0.0f, kPageTop}, layout);
  BuildMenu(scene, menu, *vista, atlas);
  vista->rootDebugMenu = &menu;
  return *vista;
}
