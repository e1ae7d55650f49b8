#pragma once

#include <memory>

class DiceMain;
class DiceRemove;
class DiceResourceManager;
class OrinCameraManager;
class OrinUIPanelClippingCamera2D;
class SelectItems;
namespace engine {
class Camera;
class GameObject;
class Scene;
class SpriteAtlas;
class WidgetAnchor;
}  // namespace engine

// Where the picker and the removal mode put their controls, in virtual units up from the
// bottom of the screen: the strip of icons where the kind buttons are, the back buttons
// where the roll button is, so that the finger that opened a screen finds its way back.
struct PickerScreenLayout {
  float stripY = 300.0f;
  float stripHeight = 100.0f;
  // The strip's dark band, which takes every touch that lands on it, reaches this far
  // above and below its icons.
  float stripMargin = 8.0f;
  float backY = 190.0f;
  float backButtonSize = 96.0f;
  // Wide enough for "すべて消す" with room on both sides.
  float clearButtonX = 200.0f;
  float clearButtonWidth = 180.0f;
  float clearButtonHeight = 84.0f;
  // The picker slides in from the right by this much, in this many seconds.
  float slideX = 640.0f;
  float slideTime = 0.3f;
  // The remove button sits at the upper right of its die, at least this far from its centre.
  float removeButtonOffset = 26.0f;
  float removeButtonSize = 52.0f;
  // Landscape: the strip runs along the bottom edge under the table, the back buttons stand
  // in the controls' column, the removal mode's "clear" button over its back button.
  float landscapeStripY = 66.0f;
  float landscapeClearY = 309.0f;

  // The top edge of the strip's band, up from the bottom of the screen.
  float StripTop(bool landscape) const { return (landscape ? landscapeStripY : stripY) + stripHeight * 0.5f + stripMargin; }
};

// Makes `badge` the "new" badge: the red pill with the localized word "BADGE_NEW". On the
// picker's tens dice and on the ten-sided die's button of the main screen.
void DecorateNewBadge(engine::Scene& scene, engine::GameObject& badge, const std::shared_ptr<engine::SpriteAtlas>& atlas);

struct PickerScreenParts {
  SelectItems* picker = nullptr;
  DiceRemove* removal = nullptr;
  // What moves when the screen turns.
  engine::GameObject* stripBackdrop = nullptr;
  engine::GameObject* stripHolder = nullptr;
  OrinUIPanelClippingCamera2D* stripClip = nullptr;
  engine::GameObject* pickerBack = nullptr;
  engine::WidgetAnchor* removeBar = nullptr;
  engine::GameObject* removeBack = nullptr;
  engine::GameObject* removeClear = nullptr;
};

// Builds the picker ("SelectItems": the strip, its icons' template, "PickerBack") and the
// removal overlay ("DiceRemove": the remove buttons' template, "RemoveBack",
// "RemoveClear") under `uiRoot`, both hidden, and makes the overlay the controller's
// removal view. Remove buttons follow the dice seen through `tableCamera`.
PickerScreenParts BuildPickerScreens(engine::Scene& scene, engine::GameObject& uiRoot, DiceMain& main,
                                     DiceResourceManager& resourceManager, engine::Camera& tableCamera,
                                     engine::Camera& uiCamera, OrinCameraManager& cameraManager,
                                     const std::shared_ptr<engine::SpriteAtlas>& atlas,
                                     const PickerScreenLayout& layout = {});
