/*
 * Assembles the shared dialogs from a few nested helpers: AddDialog makes the object, panel and
 * text, AddButtons fills the layout's slots, and the per-dialog functions store the captions in
 * the dialog's fields. A DialogLayout supplies all positions and sizes, so a dialog's look is
 * changed there and not in the helpers. A button tap goes by name to the object that carries the
 * dialog component. BuildCommonDialogs then connects the dialogs, the filter and the system object
 * to each other, and switches the filter and dialogs off when they are wired.
 */
#include "dice/ui/CommonDialogsBuilder.h"

#include <string>
#include <vector>

#include "dice/ui/OrinUiDialog3Button.h"
#include "dice/ui/OrinUiFilter.h"
#include "dice/ui/OrinUiIndicatorIcon.h"
#include "dice/ui/OrinUiSystem.h"
#include "dice/ui/OrinUiSystemGameExit.h"
#include "dice/ui/OrinVistaOffsetZ.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/TouchBox.h"
#include "engine/ui/WidgetBuilder.h"
#include "framework/views/OrinVistaSimpleButton.h"

namespace {

using engine::Vector2;
using engine::WidgetBuilder;

// Larger than any screen the layout allows, in virtual units.
constexpr float kFullScreen = 4096.0f;
constexpr float kPanelWidth = 540.0f;
// 40 less than the panel's width, which leaves 20 units free on each side of the text.
constexpr float kTextWidth = 500.0f;
constexpr int kTextSize = 32;
constexpr int kButtonTextSize = 30;
// Black at 0.55 opacity, so 45 percent of the picture's brightness comes through.
const engine::Color kDimming{0.0f, 0.0f, 0.0f, 0.55f};
const engine::Color kPanelColor{0.97f, 0.97f, 0.95f, 1.0f};
const engine::Color kTextColor{0.12f, 0.16f, 0.14f, 1.0f};
const engine::Color kButtonColor{0.16f, 0.46f, 0.30f, 1.0f};
const engine::Color kButtonTextColor{1.0f, 1.0f, 1.0f, 1.0f};

// Where a dialog's text and buttons sit on its panel.
struct DialogLayout {
  // Positions are measured from the panel's centre with y pointing up; the number of entries in
  // `buttons` decides how many buttons can be made.
  Vector2 panel;
  float textY;
  Vector2 buttonSize;
  std::vector<Vector2> buttons;
};

// The panel reaches from -200 to 200. The button covers -166 to -74, which leaves 34 units below
// it.
const DialogLayout kOneButton{{kPanelWidth, 400.0f}, 50.0f, {260.0f, 92.0f}, {{0.0f, -120.0f}}};
// Buttons 230 wide at -124 and 124 leave a gap of 18 between them and 31 to each side of the
// panel.
const DialogLayout kTwoButtons{{kPanelWidth, 400.0f}, 50.0f, {230.0f, 92.0f}, {{-124.0f, -120.0f}, {124.0f, -120.0f}}};
// The rows are 96 apart and 84 high, so 12 units separate them. The lowest ends at -264, 16 above
// the panel's edge at -280; a taller button or a fourth row needs a taller panel.
const DialogLayout kThreeButtons{
    {kPanelWidth, 560.0f}, 150.0f, {420.0f, 84.0f}, {{0.0f, -30.0f}, {0.0f, -126.0f}, {0.0f, -222.0f}}};

// A sheet over the whole screen that takes every touch, dimmed by a stretched sprite.
engine::GameObject& AddBlocker(engine::Scene& scene, const char* name, engine::GameObject& parent,
                               const std::shared_ptr<engine::SpriteAtlas>& atlas) {
  engine::GameObject& sheet = WidgetBuilder::AddChild(scene, name, parent);
  engine::SpriteWidget& dimming = WidgetBuilder::AddSprite(sheet, atlas, "white");
  dimming.SetDimensions(kFullScreen, kFullScreen);
  dimming.color = kDimming;
  // The touch box is as large as the sprite, so no dimmed spot lets a touch through.
  WidgetBuilder::AddTouchBox(sheet, {kFullScreen, kFullScreen});
  return sheet;
}

// Serves both the message on a panel and the caption on a button; y is relative to whichever of
// them is the parent.
engine::LabelWidget& AddText(engine::Scene& scene, engine::GameObject& parent, const char* name, int size,
                             engine::Color color, float y) {
  engine::GameObject& object = WidgetBuilder::AddChild(scene, name, parent);
  object.transform().localPosition = {0.0f, y, -0.2f};
  engine::LabelWidget& label = WidgetBuilder::AddLabel(object, size, color);
  label.alignment = engine::TextAlignment::Center;
  // Above the button plates, which use depth 1, so a caption is not hidden by its own plate.
  label.depth = 2;
  return label;
}

// Returns the caption and not the button, because the caption is what the dialog has to keep in
// order to change its wording.
engine::LabelWidget& AddButton(engine::Scene& scene, engine::GameObject& root, const std::string& name,
                               const std::shared_ptr<engine::SpriteAtlas>& atlas, const DialogLayout& layout,
                               Vector2 position, engine::GameObject& dialog, const std::string& message) {
  engine::GameObject& button = WidgetBuilder::AddChild(scene, name, root);
  // In front of the panel, so that the button's touch box is met before the panel's, which would
  // otherwise take the tap.
  button.transform().localPosition = {position.x, position.y, -0.1f};
  engine::SpriteWidget& plate = WidgetBuilder::AddSprite(button, atlas, "button");
  plate.type = engine::SpriteType::Sliced;
  plate.SetDimensions(layout.buttonSize.x, layout.buttonSize.y);
  plate.color = kButtonColor;
  plate.depth = 1;
  WidgetBuilder::AddTouchBox(button, layout.buttonSize);
  auto* tap = button.AddComponent<OrinVistaSimpleButton>();
  // The target is the dialog's outer object, where the component sits, not the panel the button
  // hangs from.
  tap->target = &dialog;
  tap->functionName = message;
  return AddText(scene, button, "Caption", kButtonTextSize, kButtonTextColor, 0.0f);
}

// The dialog object (hidden) with its popping root, panel and text; the buttons follow.
template <class Dialog>
Dialog& AddDialog(engine::Scene& scene, engine::GameObject& parent, const char* name, const DialogLayout& layout,
                  const std::shared_ptr<engine::SpriteAtlas>& atlas) {
  // The component goes on the outer object and all visible content under "Panel", so the panel can
  // be scaled for the pop without touching the object that is switched on and off.
  engine::GameObject& object = WidgetBuilder::AddChild(scene, name, parent);
  auto* dialog = object.AddComponent<Dialog>();
  engine::GameObject& root = WidgetBuilder::AddChild(scene, "Panel", object);
  engine::SpriteWidget& panel = WidgetBuilder::AddSprite(root, atlas, "panel");
  panel.type = engine::SpriteType::Sliced;
  panel.SetDimensions(layout.panel.x, layout.panel.y);
  panel.color = kPanelColor;
  // Taps on the panel stop there even when the dialog opens without the filter.
  WidgetBuilder::AddTouchBox(root, layout.panel);
  engine::LabelWidget& text = AddText(scene, root, "Text", kTextSize, kTextColor, layout.textY);
  // The width stays at 500 and the label grows in height with longer messages.
  text.overflow = engine::LabelOverflow::ResizeHeight;
  text.width = kTextWidth;
  dialog->windowLabel = &text;
  // AddButtons hangs the buttons from dialogRoot, so this has to be set before it is called.
  dialog->dialogRoot = &root;
  return *dialog;
}

// One button per layout slot, named in order, each sending "OnTapButtonN" to the dialog.
template <class Dialog>
std::vector<engine::LabelWidget*> AddButtons(engine::Scene& scene, Dialog& dialog, const DialogLayout& layout,
                                             const std::vector<std::string>& names,
                                             const std::shared_ptr<engine::SpriteAtlas>& atlas) {
  std::vector<engine::LabelWidget*> captions;
  // Stops at the shorter of the two lists. The callers index the result without a check, so they
  // must pass at least as many names as the captions they read.
  for (std::size_t i = 0; i < layout.buttons.size() && i < names.size(); ++i) {
    // Slots count from 0 but messages from 1: slot 0 sends "OnTapButton1", slot 2 "OnTapButton3".
    captions.push_back(&AddButton(scene, *dialog.dialogRoot, names[i], atlas, layout, layout.buttons[i],
                                  dialog.gameObject(), "OnTapButton" + std::to_string(i + 1)));
  }
  return captions;
}

OrinUiDialog1Button& AddDialog1Button(engine::Scene& scene, engine::GameObject& parent,
                                      const std::shared_ptr<engine::SpriteAtlas>& atlas) {
  auto& dialog = AddDialog<OrinUiDialog1Button>(scene, parent, "OrinUiDialog1Button", kOneButton, atlas);
  dialog.button1Label = AddButtons(scene, dialog, kOneButton, {"Dialog1Button"}, atlas)[0];
  return dialog;
}

// A template because the quit question has a dialog class of its own but shares this layout. The
// class must offer the label and root fields that are filled here and in AddDialog.
template <class Dialog>
Dialog& AddDialog2Button(engine::Scene& scene, engine::GameObject& parent, const char* name,
                         const std::vector<std::string>& buttonNames,
                         const std::shared_ptr<engine::SpriteAtlas>& atlas) {
  auto& dialog = AddDialog<Dialog>(scene, parent, name, kTwoButtons, atlas);
  std::vector<engine::LabelWidget*> captions = AddButtons(scene, dialog, kTwoButtons, buttonNames, atlas);
  dialog.button1Label = captions[0];
  dialog.button2Label = captions[1];
  return dialog;
}

OrinUiDialog3Button& AddDialog3Button(engine::Scene& scene, engine::GameObject& parent,
                                      const std::shared_ptr<engine::SpriteAtlas>& atlas) {
  auto& dialog = AddDialog<OrinUiDialog3Button>(scene, parent, "OrinUiDialog3Button", kThreeButtons, atlas);
  std::vector<engine::LabelWidget*> captions =
      AddButtons(scene, dialog, kThreeButtons, {"Dialog3Button1", "Dialog3Button2", "Dialog3Button3"}, atlas);
  // Captions come back in slot order, so button1Label belongs to the top button and button3Label
  // to the lowest.
  dialog.button1Label = captions[0];
  dialog.button2Label = captions[1];
  dialog.button3Label = captions[2];
  return dialog;
}

// The quit question and its blocker, together on the system layer: the blocker first,
// the dialog a little in front of it.
void AddGameExit(engine::Scene& scene, engine::GameObject& parent, OrinUiSystem& system,
                 const std::shared_ptr<engine::SpriteAtlas>& atlas, CommonDialogsParts& parts) {
  engine::GameObject& holder = WidgetBuilder::AddChild(scene, "GameExit", parent);
  OrinVistaOffsetZ::Place(holder, OrinVistaOffsetZ::NAME_UI_SYSTEM);
  engine::GameObject& blocker = AddBlocker(scene, "GameExitFilter", holder, atlas);
  // The system keeps the blocker's touch box, not its object.
  system.filterGameExit = blocker.GetComponent<engine::TouchBox>();
  auto& dialog =
      AddDialog2Button<OrinUiSystemGameExit>(scene, holder, "OrinUiSystemGameExit", {"DialogExitYes", "DialogExitNo"}, atlas);
  // Blocker and dialog share one layer, so this step forward alone puts the dialog's buttons ahead
  // of the blocker's full-screen touch box.
  dialog.transform().localPosition = {0.0f, 0.0f, -1.0f};
  system.dialogGameExit = &dialog;
  parts.dialogGameExit = &dialog;
  blocker.SetActive(false);
  dialog.gameObject().SetActive(false);
}

}  // namespace

CommonDialogsParts BuildCommonDialogs(engine::Scene& scene, engine::GameObject& uiRoot,
                                      const std::shared_ptr<engine::SpriteAtlas>& atlas) {
  // Covers the whole build, so it has to come before the first AddChild.
  engine::Scene::AwakeBatch batch(scene);
  CommonDialogsParts parts;
  engine::GameObject& holder = WidgetBuilder::AddChild(scene, "OrinUiSystem", uiRoot);
  parts.system = holder.AddComponent<OrinUiSystem>();

  engine::GameObject& sheet = AddBlocker(scene, "Filter", holder, atlas);
  // The filter and the dialogs are placed on separate layers; on the same one the filter's touch
  // box could cover the dialogs' buttons.
  OrinVistaOffsetZ::Place(sheet, "UI_COMMON");
  parts.filter = sheet.AddComponent<OrinUiFilter>();
  parts.system->filter = parts.filter;

  engine::GameObject& dialogs = WidgetBuilder::AddChild(scene, "Dialogs", holder);
  OrinVistaOffsetZ::Place(dialogs, "UI_COMMON_FRONT");
  parts.dialog1Button = &AddDialog1Button(scene, dialogs, atlas);
  parts.dialog2Button = &AddDialog2Button<OrinUiDialog2Button>(scene, dialogs, "OrinUiDialog2Button",
                                                               {"Dialog2Button1", "Dialog2Button2"}, atlas);
  parts.dialog3Button = &AddDialog3Button(scene, dialogs, atlas);
  // The casts give the list a single element type, which the loop needs; they work because the two
  // larger dialogs derive from the one-button dialog. The quit dialog is left out, as it has its
  // own blocker instead of this filter.
  for (OrinUiDialog1Button* dialog :
       {parts.dialog1Button, static_cast<OrinUiDialog1Button*>(parts.dialog2Button),
        static_cast<OrinUiDialog1Button*>(parts.dialog3Button)}) {
    dialog->filter = parts.filter;
    dialog->gameObject().SetActive(false);
  }
  parts.system->dialog1Button = parts.dialog1Button;
  parts.system->dialog2Button = parts.dialog2Button;
  parts.system->dialog3Button = parts.dialog3Button;

  // Takes the system object and the parts together, since the quit dialog is recorded in both.
  AddGameExit(scene, holder, *parts.system, atlas, parts);
  parts.system->indicator = WidgetBuilder::AddChild(scene, "Indicator", holder).AddComponent<OrinUiIndicatorIcon>();
  sheet.SetActive(false);
  return parts;
}
