#pragma once

#include <array>
#include <memory>

#include "catalog/DiceResourceData.h"
#include "dice/ui/DiceScreenBands.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Widget.h"

class DiceMain;
namespace engine {
class GameObject;
class Scene;
class SpriteAtlas;
class SpriteWidget;
}  // namespace engine

// Where one element of the main screen sits: the side of the screen it is anchored to and
// its offset from that side, in virtual units.
struct ScreenPlace {
  engine::Pivot side = engine::Pivot::Bottom;
  engine::Vector2 offset;
};

// Where the main screen's controls sit, in virtual units.
//
// Portrait: the bottom band is measured up from the bottom edge of the virtual screen and
// starts above the banner slot: the roll button's row (menu and history on its left,
// bookmark and trash on its right), then the row of die-kind buttons. Everything a finger
// taps lies in the band, within reach of one thumb; the top band holds the set's title with
// the bookmark indicator beside it, then the total with the result panel over it.
//
// Landscape: the same controls stand in a column along the right edge, the roll button at
// its foot (under the right thumb) above the banner slot, the four round buttons two by two
// over it, the kind buttons two by three over those, and the total with the result panel at
// its head. The set title keeps its place at the top centre, over the table's top edge (a long
// name grows to the left, away from the column); the table takes all the rest.
struct MainControlsLayout {
  enum class SideButton { Log, Menu, Trash, Bookmark };

  // Kept free under the rows. The banner and the safe area's bottom inset move the rows up
  // as they come (AnchorOffsetY), so nothing more is reserved for them here.
  float bannerSlotHeight = 0.0f;
  float rowGap = 12.0f;
  engine::Vector2 rollButtonSize{240.0f, 130.0f};
  float sideButtonSize = 84.0f;
  float sideButtonGap = 10.0f;
  float sideIconSize = 48.0f;
  // Six kind buttons fit the narrowest virtual screen (639 units at 9:16) with room to spare.
  float kindButtonSize = 88.0f;
  float kindButtonPitch = 100.0f;
  float kindIconSize = 58.0f;
  // The bookmark indicator: from the top right corner of the screen.
  engine::Vector2 bookmarkIndicatorOffset{-56.0f, -34.0f};
  float bookmarkIndicatorSize = 56.0f;
  // The top band, down from the top edge: the title's row, then the total and the result
  // panel. Nothing of the band reaches below topBand, and the panel, even at the size it
  // pops in from (resultPopScale), stays clear of the title.
  engine::Vector2 titleOffset{0.0f, -36.0f};
  engine::Vector2 totalOffset{0.0f, -138.0f};
  engine::Vector2 resultPanelSize{220.0f, 124.0f};
  float resultPopScale = 1.2f;
  float topBand = 206.0f;
  // Landscape: the column's width (the roll button and a margin each side) and the band
  // the title takes over the table's top edge.
  float columnWidth = 270.0f;
  float titleBandHeight = 80.0f;

  float RollRowY() const { return bannerSlotHeight + rowGap + rollButtonSize.y * 0.5f; }
  float KindRowY() const { return RollRowY() + rollButtonSize.y * 0.5f + rowGap + kindButtonSize * 0.5f; }
  // The top edge of the bottom band: no die should come to rest below it.
  float BandTop() const { return KindRowY() + kindButtonSize * 0.5f + rowGap; }
  // Centre x of the side buttons, innermost first, on the right (the left mirrors it).
  float SideButtonX(int fromRollButton) const;
  float KindButtonX(DiceResourceData::TYPE type) const;
  // Landscape: the height the column needs from the bottom rows' edge to the top band's,
  // the result panel at the size it pops in from included.
  float ColumnHeight() const;

  // Every element's place, and the bands the table's floor keeps clear of, for a screen
  // that is landscape (wider than tall) or not.
  ScreenPlace RollButtonPlace(bool landscape) const;
  ScreenPlace KindButtonPlace(DiceResourceData::TYPE type, bool landscape) const;
  ScreenPlace SideButtonPlace(SideButton button, bool landscape) const;
  // The total label and the result panel over it.
  ScreenPlace TotalPlace(bool landscape) const;
  ScreenPlace BookmarkIndicatorPlace() const { return {engine::Pivot::TopRight, bookmarkIndicatorOffset}; }
  DiceScreenBands Bands(bool landscape) const;

 private:
  float ColumnX() const { return -columnWidth * 0.5f; }
  float ColumnSideRowY(int row) const;
  float LowestKindRowY() const;
};

// The controls of the main screen other than the roll button.
struct MainControlsParts {
  // One per kind, by TYPE value; each sends its kind as its button's index.
  std::array<engine::GameObject*, DiceResourceData::kTypeCount> diceButtons{};
  engine::GameObject* menuButton = nullptr;
  engine::GameObject* logButton = nullptr;
  engine::GameObject* bookmarkButton = nullptr;
  engine::GameObject* trashButton = nullptr;
  // Where the indicator of a bookmarked set goes; it shows the star, the indicator's
  // component colours it.
  engine::GameObject* bookmarkIndicator = nullptr;
  engine::SpriteWidget* bookmarkIndicatorSprite = nullptr;
  // The "new" badge on the ten-sided die's button; hidden until the controller shows it.
  engine::GameObject* newIconD100 = nullptr;
};

// Builds the kind buttons, the menu, history, bookmark and trash buttons, the bookmark
// indicator's slot and the "new" badge under `mainUI`, wired to the controller.
MainControlsParts BuildMainControls(engine::Scene& scene, engine::GameObject& mainUI, DiceMain& main,
                                    const std::shared_ptr<engine::SpriteAtlas>& atlas,
                                    const MainControlsLayout& layout);
