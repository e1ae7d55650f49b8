/*
 * Runs the debug overlay as a cycle of modes: HIDE, INFO, LOG, MENU and back to HIDE. A tap asks
 * ChangeMode for the next mode; it hides everything, stops the previous page's task and starts the
 * new one, which shows its own parts. The menu's handlers act on the save data, the capture
 * request, the table, tracking and ads, and apart from the screenshot they leave the mode as it
 * is. References to scene objects are checked before use, so a part that was not assigned is
 * skipped.
 */
#include "shell/DebugPrintVista.h"

#include "dice/DiceMain.h"
#include "engine/ads/MobileAds.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/TextList.h"
#include "engine/ui/TouchBox.h"
#include "persistence/OrinSave.h"
#include "shell/Debug.h"
#include "shell/DebugCaptureCamera.h"
#include "shell/DebugPrint.h"
#include "shell/WrapperAppTrackingTransparency.h"

namespace {

// Accepts null, and calls SetActive only on a real change.
void Show(engine::GameObject* object, bool shown) {
  if (object && object->activeSelf() != shown) object->SetActive(shown);
}

}  // namespace

// These names are the texts DebugOverlayBuilder gives to its buttons; a name changed on one side
// only no longer reaches its handler.
void DebugPrintVista::BindMessages(engine::MessageTable& table) {
  table.Bind("OnTap", &DebugPrintVista::OnTap);
  table.Bind("OnTapClearSaveData", &DebugPrintVista::OnTapClearSaveData);
  table.Bind("OnTapCaptureScreen", &DebugPrintVista::OnTapCaptureScreen);
  table.Bind("OnTapButtonToggleTutorial", &DebugPrintVista::OnTapButtonToggleTutorial);
  table.Bind("OnTapButtonOpenScShoSet", &DebugPrintVista::OnTapButtonOpenScShoSet);
  table.Bind("OnTapButtonOpenAdTracking", &DebugPrintVista::OnTapButtonOpenAdTracking);
  table.Bind("OnTapButtonOpenMediationTestSuite", &DebugPrintVista::OnTapButtonOpenMediationTestSuite);
}

const char* DebugPrintVista::ModeName(MODE mode) {
  switch (mode) {
    case MODE::INFO: return "INFO";
    case MODE::LOG: return "LOG";
    case MODE::MENU: return "MENU";
    default: return "HIDE";
  }
}

void DebugPrintVista::Start() {
  if (!engine::Application::IsDebugBuild()) {
    if (engine::TouchBox* area = debugCollider.get()) area->SetEnabled(false);
  }
  // Needed in both builds, since the builder leaves the pages active.
  ClearAll();
}

void DebugPrintVista::ClearAll() {
  Show(buttonSprite.get(), false);
  if (engine::LabelWidget* caption = buttonLabel.get()) caption->SetText("");
  Show(debugInfo.get(), false);
  Show(debugLog.get(), false);
  Show(rootDebugMenu.get(), false);
}

void DebugPrintVista::OnTap() {
  Debug::Log("OnTap");
  // From MENU this asks for 3 + 1 = 4, which is MAX and which ChangeMode turns into HIDE.
  if (engine::Application::IsDebugBuild()) ChangeMode(static_cast<MODE>(static_cast<int>(currentMode) + 1));
}

void DebugPrintVista::ChangeMode(MODE mode) {
  // Asking for the current mode leaves its running task alone.
  if (mode == currentMode) return;
  currentMode = static_cast<int>(mode) >= static_cast<int>(MODE::MAX) ? MODE::HIDE : mode;
  ClearAll();
  // The information page's loop has no end of its own; left running, it would go on refreshing a
  // hidden label.
  StopTask(pageTask_);
  switch (currentMode) {
    case MODE::INFO: pageTask_ = StartTask(CoInfoPage()); break;
    case MODE::LOG: pageTask_ = StartTask(CoLogPage()); break;
    case MODE::MENU: pageTask_ = StartTask(CoMenuPage()); break;
    default: pageTask_ = {}; break;
  }
}

void DebugPrintVista::ShowPageButton(OrinText::TYPE caption) {
  Show(buttonSprite.get(), true);
  if (engine::LabelWidget* label = buttonLabel.get()) label->SetText(OrinText::GetText(caption));
}

engine::Task DebugPrintVista::CoInfoPage() {
  ShowPageButton(OrinText::TYPE::DEBUG_GUI_INFO);
  Show(debugInfo.get(), true);
  while (true) {
    // Fetched anew each frame and checked, because there is no instance without a scene.
    const DebugPrint* meter = DebugPrint::GetInstance();
    if (engine::LabelWidget* text = debugInfoLabel.get(); text && meter) text->SetText(meter->GetDebugString());
    co_await engine::NextFrame{};
  }
}

engine::Task DebugPrintVista::CoLogPage() {
  ShowPageButton(OrinText::TYPE::DEBUG_GUI_LOG);
  Show(debugLog.get(), true);
  if (engine::TextList* list = debugLogTextList.get()) {
    // Emptied first, or a second visit would list the old lines twice. The list is a copy made on
    // opening: lines logged later appear on the next visit.
    list->Clear();
    for (const std::string& line : DebugPrint::GetLogList()) list->Add(line);
  }
  co_return;
}

engine::Task DebugPrintVista::CoMenuPage() {
  ShowPageButton(OrinText::TYPE::DEBUG_GUI_MENU);
  // The status is read only on opening, so a change made while the menu is up shows the next time.
  if (engine::LabelWidget* caption = trackingButtonLabel.get()) {
    caption->SetText("広告トラッキング\n" + Orin::WrapperAppTrackingTransparency::GetStatusString());
  }
  Show(rootDebugMenu.get(), true);
  co_return;
}

void DebugPrintVista::OnTapClearSaveData() {
  if (OrinSave* save = OrinSave::GetInstance()) save->DeleteAll();
}

void DebugPrintVista::OnTapCaptureScreen() {
  // The overlay is hidden before the capture is requested, to keep it out of the picture.
  ChangeMode(MODE::HIDE);
  // A path left from an earlier request would be used again; empty selects the next numbered file.
  DebugCaptureCamera::filePath.clear();
  DebugCaptureCamera::isCapture = true;
}

void DebugPrintVista::OnTapButtonToggleTutorial() {
  OrinSave* save = OrinSave::GetInstance();
  if (!save) return;
  // A flag never written reads as false, so the first tap stores true.
  save->WriteBool(OrinSave::KEY_BOOL::END_TUTORIAL, !save->ReadBool(OrinSave::KEY_BOOL::END_TUTORIAL, false));
}

void DebugPrintVista::OnTapButtonOpenScShoSet() {
  if (DiceMain* table = main.get()) table->LoadScreenShotBookMark();
}

void DebugPrintVista::OnTapButtonOpenAdTracking() {
  if (Orin::WrapperAppTrackingTransparency* tracking = trackingTransparency.get()) tracking->RequestAuthorization();
}

void DebugPrintVista::OnTapButtonOpenMediationTestSuite() {
  Debug::Log("ShowMediationTestSuite");
  engine::ads::MobileAds::Of(scene()).OpenMediationTestSuite();
}
