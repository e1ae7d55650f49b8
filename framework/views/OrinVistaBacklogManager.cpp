/*
 * Polls the backlog's open state each frame and fills or empties the table to match. While isInit
 * is set, Update leaves the items alone; a closed backlog resets it, so the next opening reads the
 * entries afresh. The tap messages are passed on to the backlog manager, whose state Update then
 * follows.
 */
#include "framework/views/OrinVistaBacklogManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/TableLayout.h"
#include "framework/files/OrinToolKit.h"
#include "framework/views/OrinBacklogManager.h"
#include "framework/views/OrinVistaBacklog.h"
#include "framework/views/OrinVistaSimpleButton.h"

void OrinVistaBacklogManager::BindMessages(engine::MessageTable& table) {
  table.Bind("OnTap", &OrinVistaBacklogManager::OnTap);
  table.Bind("OnTapOpen", &OrinVistaBacklogManager::OnTapOpen);
  table.Bind("OnTapClose", &OrinVistaBacklogManager::OnTapClose);
}

void OrinVistaBacklogManager::Update() {
  if (!backlogManager || !table) return;
  if (screen && screen->activeSelf() != backlogManager->IsOpen()) screen->SetActive(backlogManager->IsOpen());
  if (backlogManager->IsOpen()) {
    if (!isInit) Init();
    return;
  }
  isInit = false;
  OrinToolKit::DestroyChildren(&table->transform());
  table->Reposition();
}

void OrinVistaBacklogManager::ClearAll() {
  isInit = false;
  OrinToolKit::DestroyChildren(&table->transform());
  table->Reposition();
}

// Needs `backlogManager` and `table` to be set; Update checks both before it calls this.
void OrinVistaBacklogManager::Init() {
  ClearAll();
  int index = 0;
  for (const OrinBacklog& entry : backlogManager->GetBacklogs()) Add(entry, index++);
  table->Reposition();
  isInit = true;
}

void OrinVistaBacklogManager::Add(const OrinBacklog& data, int index) {
  engine::GameObject* item = OrinToolKit::AddChildFromTemplate(&table->transform(), itemTemplate);
  // An entry without an item still uses up its index, so later items keep matching their entries.
  if (!item) return;
  item->name = ITEM_NAME + std::to_string(index + 1);
  // The index counts from 0 and the name from 1: the third entry is "BacklogItem:3" with index 2.
  if (auto* button = item->GetComponentInChildren<OrinVistaSimpleButton>(true)) button->InitListItem(&gameObject(), index);
  if (auto* view = item->GetComponentInChildren<OrinVistaBacklog>(true)) view->Init(data);
}

void OrinVistaBacklogManager::OnTap(OrinVistaSimpleButton* button) {
  if (button && backlogManager) backlogManager->Select(button->index);
}

void OrinVistaBacklogManager::OnTapOpen() {
  if (backlogManager) backlogManager->Open();
}

void OrinVistaBacklogManager::OnTapClose() {
  if (backlogManager) backlogManager->Close();
}
