/*
 * Builds the buttons around the roll button, and computes where they stand in portrait and in
 * landscape. The builders place everything for portrait; the same place methods, asked for
 * landscape, give the positions in a column at the right edge. A place is a screen side plus an
 * offset from it, with y growing upward. Side buttons send their message to the controller's
 * object, kind buttons to their own. The roll button is not built here, but its size and row are
 * the base from which the other rows are stacked.
 */
#include "app/MainControls.h"

#include <string>

#include "app/MainScreenLook.h"
#include "catalog/DiceButton.h"
#include "catalog/PickerScreenBuilder.h"
#include "dice/DiceMain.h"
#include "dice/ui/OrinVistaOffsetZ.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/WidgetBuilder.h"
#include "framework/views/OrinVistaSimpleButton.h"

namespace {

using engine::WidgetBuilder;
using TYPE = DiceResourceData::TYPE;

// The white die of each kind as the picker shows it; the six-sided one with pips, like
// the dice a new table starts with.
std::string KindIconName(TYPE type) {
  DiceResourceData::FONT_TYPE marking =
      type == TYPE::d6 ? DiceResourceData::FONT_TYPE::dots : DiceResourceData::FONT_TYPE::number;
  return DiceResourceData(type, DiceResourceData::MAT_TYPE::normal, DiceResourceData::COLOR::white, marking).GetIconName();
}

engine::GameObject& AddButtonAt(engine::Scene& scene, engine::GameObject& parent, std::string name,
                                ScreenPlace place) {
  engine::GameObject& button = WidgetBuilder::AddChild(scene, std::move(name), parent);
  WidgetBuilder::Anchor(button, place.side, place.offset);
  OrinVistaOffsetZ::Place(button, "UI");
  return button;
}

// A round button with a symbol that sends `message` to the controller.
engine::GameObject& BuildSideButton(engine::Scene& scene, engine::GameObject& parent, DiceMain& main,
                                    const std::shared_ptr<engine::SpriteAtlas>& atlas,
                                    const MainControlsLayout& layout, std::string name,
                                    MainControlsLayout::SideButton place, std::string symbol, std::string message) {
  engine::GameObject& button =
      AddButtonAt(scene, parent, std::move(name), layout.SideButtonPlace(place, false));
  WidgetBuilder::AddPlateWithIcon(scene, button, atlas, "circle", {layout.sideButtonSize, layout.sideButtonSize},
                                  MainScreenLook::kButtonColor, std::move(symbol), layout.sideIconSize,
                                  MainScreenLook::kIconColor);
  // The press area has the plate's size, so what can be tapped is what is seen. The message
  // travels as a string, so it has to match the name the controller answers to.
  OrinVistaSimpleButton::Attach(button, {layout.sideButtonSize, layout.sideButtonSize}, main.gameObject(),
                                std::move(message), DiceSoundManager::SE::DECIDE);
  return button;
}

// A die-kind button: the kind's die with its name below. It sends "OnTapAddDice" to its
// own object with the kind as the button's index.
engine::GameObject& BuildKindButton(engine::Scene& scene, engine::GameObject& parent,
                                    const std::shared_ptr<engine::SpriteAtlas>& atlas,
                                    const MainControlsLayout& layout, TYPE type) {
  std::string kind(ToString(type));
  engine::GameObject& button =
      AddButtonAt(scene, parent, "DiceButton_" + kind, layout.KindButtonPlace(type, false));
  engine::SpriteWidget& die = WidgetBuilder::AddPlateWithIcon(
      scene, button, atlas, "button", {layout.kindButtonSize, layout.kindButtonSize}, MainScreenLook::kKindPlateColor,
      KindIconName(type), layout.kindIconSize, engine::Color::white());
  // Raises the die by a tenth of the button to make room for the caption: on a button of 100 the
  // die is at 10 and the caption at -34. Only y is set, so the icon keeps its other coordinates.
  die.transform().localPosition.y = layout.kindButtonSize * 0.1f;
  engine::GameObject& caption = WidgetBuilder::AddChild(scene, "Caption", button);
  caption.transform().localPosition = {0.0f, -layout.kindButtonSize * 0.34f, -0.2f};
  engine::LabelWidget& label = WidgetBuilder::AddLabel(caption, 22, MainScreenLook::kTextColor);
  label.depth = 2;
  label.SetText(kind);
  OrinVistaSimpleButton& press = OrinVistaSimpleButton::Attach(
      button, {layout.kindButtonSize, layout.kindButtonSize}, button, "OnTapAddDice", DiceSoundManager::SE::DECIDE);
  press.index = static_cast<int>(type);
  // Added to the object that the press above names as its target.
  button.AddComponent<DiceButton>();
  return button;
}

// The "new" badge at the top right corner of the ten-sided die's button.
engine::GameObject& BuildNewBadge(engine::Scene& scene, engine::GameObject& button,
                                  const std::shared_ptr<engine::SpriteAtlas>& atlas, const MainControlsLayout& layout) {
  engine::GameObject& badge = WidgetBuilder::AddChild(scene, "NewIconD100", button);
  float corner = layout.kindButtonSize * 0.5f;
  // Measured from the button's centre: for a size of 100 the corner is at 50, 50 and the badge at
  // 36, 46. As a child of the button it moves along when the button is placed elsewhere.
  badge.transform().localPosition = {corner - 14.0f, corner - 4.0f, -0.3f};
  DecorateNewBadge(scene, badge, atlas);
  // Starts hidden. BuildMainControls hands it to the controller, which can show it through that
  // pointer.
  badge.SetActive(false);
  return badge;
}

engine::GameObject& BuildBookmarkIndicator(engine::Scene& scene, engine::GameObject& parent,
                                           const std::shared_ptr<engine::SpriteAtlas>& atlas,
                                           const MainControlsLayout& layout, MainControlsParts& parts) {
  engine::GameObject& slot = WidgetBuilder::AddChild(scene, "BookmarkIndicator", parent);
  ScreenPlace place = layout.BookmarkIndicatorPlace();
  WidgetBuilder::Anchor(slot, place.side, place.offset);
  OrinVistaOffsetZ::Place(slot, "UI");
  // Handed out through `parts`, since the return value is the slot: the slot is what gets moved,
  // the sprite what gets recoloured.
  parts.bookmarkIndicatorSprite = &WidgetBuilder::AddSprite(slot, atlas, "icon_star");
  parts.bookmarkIndicatorSprite->SetDimensions(layout.bookmarkIndicatorSize, layout.bookmarkIndicatorSize);
  parts.bookmarkIndicatorSprite->color = MainScreenLook::kIndicatorOffColor;
  return slot;
}

}  // namespace

// Distance from the roll button's centre, without a side; SideButtonPlace adds the sign. With a
// roll button 200 wide, gaps of 20 and side buttons of 80, the inner one is at 100 + 20 + 40 = 160
// and the next at 260.
float MainControlsLayout::SideButtonX(int fromRollButton) const {
  float inner = rollButtonSize.x * 0.5f + sideButtonGap + sideButtonSize * 0.5f;
  return inner + static_cast<float>(fromRollButton) * (sideButtonSize + sideButtonGap);
}

// Centres the row on 0. With six kinds the middle is 2.5, so the first stands 2.5 pitches to the
// left and the last 2.5 to the right.
float MainControlsLayout::KindButtonX(DiceResourceData::TYPE type) const {
  float middle = static_cast<float>(DiceResourceData::kTypeCount - 1) * 0.5f;
  return (static_cast<float>(type) - middle) * kindButtonPitch;
}

MainControlsParts BuildMainControls(engine::Scene& scene, engine::GameObject& mainUI, DiceMain& main,
                                    const std::shared_ptr<engine::SpriteAtlas>& atlas,
                                    const MainControlsLayout& layout) {
  MainControlsParts parts;
  for (int kind = 0; kind < DiceResourceData::kTypeCount; ++kind) {
    // The kind's enum value is also its index in the array, so the values have to run from 0
    // without gaps.
    parts.diceButtons[static_cast<std::size_t>(kind)] =
        &BuildKindButton(scene, mainUI, atlas, layout, static_cast<TYPE>(kind));
  }
  // Menu and history on the roll button's left, bookmarks and trash on its right; the
  // trash, used most of the four, sits next to the roll button.
  using Side = MainControlsLayout::SideButton;
  parts.logButton = &BuildSideButton(scene, mainUI, main, atlas, layout, "LogButton", Side::Log, "icon_history",
                                     "OnTapLog");
  parts.menuButton = &BuildSideButton(scene, mainUI, main, atlas, layout, "MenuButton", Side::Menu, "icon_menu",
                                      "OnTapMenu");
  parts.trashButton = &BuildSideButton(scene, mainUI, main, atlas, layout, "TrashButton", Side::Trash, "icon_trash",
                                       "OnTapDustBox");
  parts.bookmarkButton = &BuildSideButton(scene, mainUI, main, atlas, layout, "BookmarkButton", Side::Bookmark,
                                          "icon_bookmark", "OnTapBookMark");
  // The badge becomes a child of the ten-sided die's button, so the loop above must have run
  // first.
  parts.newIconD100 = &BuildNewBadge(scene, *parts.diceButtons[static_cast<std::size_t>(TYPE::d10)], atlas, layout);
  main.newIconD100 = parts.newIconD100;
  parts.bookmarkIndicator = &BuildBookmarkIndicator(scene, mainUI, atlas, layout, parts);
  return parts;
}

ScreenPlace MainControlsLayout::RollButtonPlace(bool landscape) const {
  if (landscape) return {engine::Pivot::BottomRight, {ColumnX(), RollRowY()}};
  return {engine::Pivot::Bottom, {0.0f, RollRowY()}};
}

// Stacks upward from the centre of the upper side-button row: half a side button, a gap, then half
// a kind button. With that row at 300, a side button of 80, a gap of 10 and a kind button of 100,
// it is 300 + 40 + 10 + 50 = 400.
float MainControlsLayout::LowestKindRowY() const {
  return ColumnSideRowY(1) + sideButtonSize * 0.5f + rowGap + kindButtonSize * 0.5f;
}

// The height the landscape column needs so that its kind buttons and the result panel do not
// overlap: the stack from the bottom edge, a gap, and the panel's reach down from the top edge.
float MainControlsLayout::ColumnHeight() const {
  // Rounds up, so an odd kind gets a row of its own: six kinds make 3 rows, seven make 4.
  int rows = (DiceResourceData::kTypeCount + 1) / 2;
  float kindTop = LowestKindRowY() + static_cast<float>(rows - 1) * kindButtonPitch + kindButtonSize * 0.5f;
  // The total's offset is negative below the top edge, so the minus turns it into a distance. The
  // panel counts at its popped size: an offset of -60, a height of 80 and a scale of 1.25 reach 60
  // + 50 = 110 down.
  float headBottom = -totalOffset.y + resultPanelSize.y * resultPopScale * 0.5f;
  return kindTop + rowGap + headBottom;
}

// Row 0 is the one directly above the roll button; higher rows lie further up.
float MainControlsLayout::ColumnSideRowY(int row) const {
  float first = RollRowY() + rollButtonSize.y * 0.5f + rowGap + sideButtonSize * 0.5f;
  return first + static_cast<float>(row) * (sideButtonSize + sideButtonGap);
}

ScreenPlace MainControlsLayout::KindButtonPlace(DiceResourceData::TYPE type, bool landscape) const {
  if (!landscape) return {engine::Pivot::Bottom, {KindButtonX(type), KindRowY()}};
  // Two to a row, read from the top left as the portrait row reads from the left.
  int index = static_cast<int>(type);
  int rowFromTop = index / 2;
  int rows = (DiceResourceData::kTypeCount + 1) / 2;
  float x = ColumnX() + (static_cast<float>(index % 2) - 0.5f) * kindButtonPitch;
  // Rows are counted from the top but y grows upward, so the count is turned round. With six
  // kinds, index 3 is in row 1 from the top, one pitch above the lowest row, and half a pitch
  // right of the column's centre.
  float y = LowestKindRowY() + static_cast<float>(rows - 1 - rowFromTop) * kindButtonPitch;
  return {engine::Pivot::BottomRight, {x, y}};
}

ScreenPlace MainControlsLayout::SideButtonPlace(SideButton button, bool landscape) const {
  bool right = button == SideButton::Trash || button == SideButton::Bookmark;
  // The whole "or" is the condition of the choice: Menu and Bookmark are the outer buttons (1),
  // the other two the inner ones (0).
  int fromRollButton = button == SideButton::Menu || button == SideButton::Bookmark ? 1 : 0;
  float sign = right ? 1.0f : -1.0f;
  if (!landscape) return {engine::Pivot::Bottom, {sign * SideButtonX(fromRollButton), RollRowY()}};
  // Over the roll button, two by two: the inner pair of the portrait row next to it.
  float x = ColumnX() + sign * (sideButtonSize + sideButtonGap) * 0.5f;
  // The portrait distance serves as the row here, so the inner pair comes out lowest, right over
  // the roll button.
  return {engine::Pivot::BottomRight, {x, ColumnSideRowY(fromRollButton)}};
}

ScreenPlace MainControlsLayout::TotalPlace(bool landscape) const {
  // Only the side and x change; the total keeps its distance from the top edge, which ColumnHeight
  // relies on.
  if (landscape) return {engine::Pivot::TopRight, {ColumnX(), totalOffset.y}};
  return {engine::Pivot::Top, totalOffset};
}

// The values are matched to the fields of DiceScreenBands by position, so their order must follow
// that struct. Landscape gives up the column's width where portrait gives up height through
// BandTop().
DiceScreenBands MainControlsLayout::Bands(bool landscape) const {
  if (landscape) return {titleBandHeight, 0.0f, 0.0f, columnWidth};
  return {topBand, BandTop(), 0.0f, 0.0f};
}
