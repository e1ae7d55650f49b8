/*
 * Builds the list once a choice has started and turns a tap into a selection. While isInit is set,
 * Update does not build again. A tap reaches OnTap with the item's button, whose index is the
 * caption's position in GetSelections and goes to Select unchanged.
 */
#include "framework/views/OrinVistaSelectionManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/TableLayout.h"
#include "framework/files/OrinToolKit.h"
#include "framework/views/OrinSelectionManager.h"
#include "framework/views/OrinVistaSelection.h"
#include "framework/views/OrinVistaSimpleButton.h"
#include "shell/Debug.h"

void OrinVistaSelectionManager::BindMessages(engine::MessageTable& table) {
  table.Bind("OnTap", &OrinVistaSelectionManager::OnTap);
}

void OrinVistaSelectionManager::Update() {
  if (selectionManager && table && selectionManager->IsStart() && !isInit) Init();
}

void OrinVistaSelectionManager::Init() {
  ClearAll();
  int index = 0;
  for (const OrinSelection& choice : selectionManager->GetSelections()) AddSelection(choice, index++);
  table->Reposition();
  isInit = true;
}

void OrinVistaSelectionManager::ClearAll() {
  isInit = false;
  OrinToolKit::DestroyChildren(&table->transform());
  table->Reposition();
}

void OrinVistaSelectionManager::AddSelection(const OrinSelection& data, int index) {
  engine::GameObject* item = OrinToolKit::AddChildFromTemplate(&table->transform(), itemTemplate);
  // A caption without an item keeps its index, so the items after it still select the right one.
  if (!item) return;
  item->name = ITEM_NAME + std::to_string(index + 1);
  if (auto* button = item->GetComponentInChildren<OrinVistaSimpleButton>(true)) button->InitListItem(&gameObject(), index);
  if (auto* view = item->GetComponentInChildren<OrinVistaSelection>(true)) view->Init(data);
}

void OrinVistaSelectionManager::OnTap(OrinVistaSimpleButton* button) {
  if (!button || !selectionManager) return;
  Debug::Log("Jump -> " + std::to_string(button->index));
  selectionManager->Select(button->index);
  // Comes last because it destroys the item that holds `button`, whose index is read above. It
  // also resets isInit, so Update builds a list again in the next frame in which IsStart holds.
  ClearAll();
}
