/*
 * Fills a sliding strip with icons for one kind of die and turns taps on them into dice on the
 * table. Open hides the main controls through DiceMain and opens the removal view before it builds
 * the strip. Each tap then goes through the resource manager to DiceMain, and the die that comes
 * back is handed to the removal view. Close undoes this and empties the strip, so icons live only
 * for one opening.
 */
#include "catalog/SelectItems.h"

#include <vector>

#include "catalog/DiceButton.h"
#include "catalog/DiceRemove.h"
#include "catalog/DiceResourceDataSet.h"
#include "catalog/DiceResourceManager.h"
#include "catalog/SelectItem.h"
#include "dice/DiceMain.h"
#include "dice/ui/OrinUiCommon.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Localization.h"
#include "engine/ui/PositionTween.h"
#include "engine/ui/ScrollView.h"
#include "framework/files/OrinToolKit.h"
#include "framework/views/OrinVistaSimpleButton.h"
#include "persistence/OrinSave.h"
#include "shell/OrinText.h"

void SelectItems::BindMessages(engine::MessageTable& table) {
  table.Bind("OnTap", &SelectItems::OnTap);
  table.Bind("OnTapBack", &SelectItems::OnTapBack);
  table.Bind("Close", &SelectItems::Close);
}

void SelectItems::Open(DiceButton* button, DiceResourceData::TYPE type) {
  diceButton = button;
  ClearItems();
  if (main) main->CloseMainUI(true);
  if (removeView) removeView->OpenFromAddDiceMenu();
  gameObject().SetActive(true);
  CreateItems(type);
  SlideIn();
}

// Takes the current position as the resting place, so an earlier slide must have landed first;
// starting from a half-finished one would shift the strip for good. Close sees to that.
void SelectItems::SlideIn() {
  if (!offsetRoot) return;
  engine::Vector3 rest = offsetRoot->transform().localPosition;
  offsetRoot->transform().localPosition = rest + engine::Vector3(scroolX, 0.0f, 0.0f);
  engine::PositionTween::Begin(*offsetRoot, scroolTime, rest)->method = engine::EaseType::EaseOutQuad;
}

void SelectItems::CreateItems(DiceResourceData::TYPE type) {
  if (!root || !itemTemplate || !scrollView) return;
  std::vector<DiceResourceData> entries = DiceResourceManager::CrateDiceDataArray(type);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Icons run rightwards from the root's origin: with a spacing of 100, the third (i = 2) stands
    // at x = 200.
    engine::Vector3 place(kItemSpacing * static_cast<float>(i), 0.0f, 0.0f);
    engine::GameObject* icon = OrinToolKit::AddChildFromTemplate(&root->transform(), *itemTemplate, place);
    if (auto* item = icon->GetComponent<SelectItem>()) item->Init(entries[i], *scrollView, gameObject(), newIconTemplate);
  }
  scrollView->ResetPosition();
}

void SelectItems::ClearItems() {
  if (root) OrinToolKit::DestroyChildren(&root->transform());
}

void SelectItems::OnTap(OrinVistaSimpleButton* button) {
  const SelectItem* item = button ? button->gameObject().GetComponent<SelectItem>() : nullptr;
  if (!item || !item->data || !diceResourceManager || !main) return;
  // Checked before a die is instantiated, so a refused tap leaves no stray object behind.
  if (main->CurrentDice().DiceList().size() >= static_cast<std::size_t>(DiceResourceDataSet::MAX_DICE)) {
    SayTheTableIsFull();
    return;
  }
  const DiceResourceData& entry = *item->data;
  if (entry.IsPercentDice()) {
    // DiceMain reads this flag again in OpenMainUI, so its own badge goes when the picker closes.
    if (OrinSave* save = OrinSave::GetInstance()) save->WriteBool(OrinSave::KEY_BOOL::END_NEW_D100, true);
  }
  std::shared_ptr<DiceData> added = main->AddDice(diceResourceManager->InstacitateDice(entry), entry);
  if (removeView && added) removeView->AddDice(*added);
}

void SelectItems::SayTheTableIsFull() {
  OrinUiCommon* common = OrinUiCommon::GetInstance();
  if (!common) return;
  std::string text = engine::Localization::Get(kTableFullKey);
  std::size_t number = text.find("{0}");
  // The 3 is the length of "{0}"; a text without the placeholder is shown unchanged.
  if (number != std::string::npos) text.replace(number, 3, std::to_string(DiceResourceDataSet::MAX_DICE));
  common->OpenDialog1Button(text, OrinText::GetText(OrinText::TYPE::OK), nullptr, "", true);
}

void SelectItems::OnTapBack(OrinVistaSimpleButton*) { Close(); }

void SelectItems::Close() {
  // A slide cut short lands, so that the next opening starts from the place it rests at.
  if (offsetRoot) {
    if (auto* slide = offsetRoot->GetComponent<engine::PositionTween>(); slide && slide->enabled()) {
      slide->Sample(1.0f, true);
      slide->SetEnabled(false);
    }
  }
  // Lifts the pause on roll results and the input lock that CloseMainUI set in Open.
  if (main) main->OpenMainUI();
  if (removeView) removeView->Close();
  gameObject().SetActive(false);
  ClearItems();
}
