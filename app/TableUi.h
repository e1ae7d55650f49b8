#pragma once

#include "app/MainControls.h"
#include "app/TableScene.h"
#include "catalog/PickerScreenBuilder.h"
#include "dice/TutorialControlsBuilder.h"
#include "dice/ui/CommonDialogsBuilder.h"
#include "dice/ui/DiceScreenBands.h"

class Dice3DOffset;
class MainScreenArrangement;
class DiceFpsView;
class DiceResultMark;
class DiceFavorite;
class DiceLogView;
class DiceSaveView;
class DiceTitle;
class DiceTotalLabel;
class DiceMenu;
class DiceTouch;
class OrinCameraManager;
class ResultView;
namespace engine {
class Camera;
class GameObject;
class Scene;
class TouchGestures;
class LabelWidget;
}  // namespace engine

// Tuning of the table's screen and touch.
struct TableUiOptions {
  int uiLayer = 5;
  // Squared average step per frame (world units) above which letting go throws a die:
  // about 3 units per second.
  float flickSqrMagnitude = 0.0025f;
  // Squared distance beyond which a drag counts as moving a die (half a unit).
  float dragSqrMagnitude = 0.25f;
  MainControlsLayout controls;
};

struct TableUiParts {
  OrinCameraManager* cameraManager = nullptr;
  engine::Camera* uiCamera = nullptr;
  engine::GameObject* uiRoot = nullptr;
  engine::GameObject* mainUI = nullptr;
  engine::GameObject* rollButton = nullptr;
  MainControlsParts controls;
  PickerScreenParts picker;
  engine::LabelWidget* totalLabel = nullptr;
  ResultView* resultView = nullptr;
  DiceResultMark* resultMark = nullptr;
  DiceFpsView* fpsView = nullptr;
  DiceTitle* title = nullptr;
  engine::TouchGestures* gestures = nullptr;
  DiceTouch* touch = nullptr;
  Dice3DOffset* arena = nullptr;
  CommonDialogsParts dialogs;
  DiceMenu* menu = nullptr;
  // How much of the screen the title, total and result panel and the controls take, for
  // the screen's shape at build time: the table's view keeps the dice between them.
  DiceScreenBands bands;
  // Lays the screen out anew when it turns; the table's view takes its bands from it.
  MainScreenArrangement* arrangement = nullptr;
  DiceLogView* logView = nullptr;
  DiceSaveView* saveView = nullptr;
  DiceFavorite* favorite = nullptr;
  TutorialControlsParts tutorial;
};

// Adds the table's screen to a scene built by BuildTableScene: the UI root and its camera
// under the screen layout, the roll button (hold to shake, release to throw), the other
// controls of the main screen (MainControls), the picker and the removal mode, the total
// label, the result panel, the per-die result marks, the frame-rate label, the set title,
// the common dialogs, the tutorial's pointers, the options menu, the system's permission
// prompt, and the touch input that drags and flicks dice seen through `tableCamera`; wires
// them to the controller.
TableUiParts BuildTableUi(engine::Scene& scene, const TableSceneParts& table, engine::Camera& tableCamera,
                          const TableUiOptions& options = {});
