/*
 * Turns a tap on a die-kind button into opening the picker, with both message names ending in the
 * same handler.
 */
#include "catalog/DiceButton.h"

#include <string>

#include "catalog/DiceResourceData.h"
#include "catalog/SelectItems.h"
#include "framework/views/OrinVistaSimpleButton.h"
#include "shell/Debug.h"

void DiceButton::BindMessages(engine::MessageTable& table) {
  table.Bind("OnTapAddDice", &DiceButton::OnTapAddDice);
  table.Bind("OnTapChangeDice", &DiceButton::OnTapChangeDice);
}

void DiceButton::OnTapAddDice(OrinVistaSimpleButton* button) {
  if (!button || !selectItems) return;
  // The index is cast straight to TYPE below, so only 0 to 5 may pass; 6 names no kind and is
  // logged.
  if (button->index < 0 || button->index >= DiceResourceData::kTypeCount) {
    Debug::LogError("DiceButton: no die kind has the index " + std::to_string(button->index));
    return;
  }
  selectItems->Open(this, static_cast<DiceResourceData::TYPE>(button->index));
}

void DiceButton::OnTapChangeDice(OrinVistaSimpleButton* button) { OnTapAddDice(button); }
