#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "shell/OrinText.h"

class DiceMain;
namespace Orin {
class WrapperAppTrackingTransparency;
}
namespace engine {
class GameObject;
class LabelWidget;
class TextList;
class TouchBox;
}  // namespace engine

// The debug overlay: each tap on its tap area shows the next page: the information page
// (frame rate and memory, refreshed every frame), the log page (the lines kept so far) and
// the debug menu, then nothing again. In a release build its tap area is off and it stays
// hidden.
class DebugPrintVista : public engine::Component {
 public:
  ENGINE_MESSAGES(DebugPrintVista)

  enum class MODE { HIDE = 0, INFO = 1, LOG = 2, MENU = 3, MAX = 4 };

  engine::Ref<engine::TouchBox> debugCollider;
  engine::Ref<engine::GameObject> buttonSprite;
  engine::Ref<engine::LabelWidget> buttonLabel;
  engine::Ref<engine::GameObject> debugInfo;
  engine::Ref<engine::LabelWidget> debugInfoLabel;
  engine::Ref<engine::GameObject> debugLog;
  engine::Ref<engine::TextList> debugLogTextList;
  engine::Ref<engine::GameObject> rootDebugMenu;
  engine::Ref<Orin::WrapperAppTrackingTransparency> trackingTransparency;
  engine::Ref<engine::LabelWidget> trackingButtonLabel;
  MODE currentMode = MODE::HIDE;
  engine::Ref<DiceMain> main;

  void ChangeMode(MODE mode);
  void ClearAll();
  void OnTap();

  void OnTapClearSaveData();
  void OnTapCaptureScreen();
  void OnTapButtonToggleTutorial();
  void OnTapButtonOpenScShoSet();
  void OnTapButtonOpenAdTracking();
  void OnTapButtonOpenMediationTestSuite();

  static const char* ModeName(MODE mode);

 protected:
  void Start() override;

 private:
  engine::Task CoInfoPage();
  engine::Task CoLogPage();
  engine::Task CoMenuPage();
  void ShowPageButton(OrinText::TYPE caption);

  engine::TaskHandle pageTask_;
};
