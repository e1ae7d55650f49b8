/*
 * Fills the history screen from the controller's log and empties it again. Open removes leftover
 * rows before stacking new ones, and Close destroys the rows before hiding the screen. Clearing
 * takes two calls: OnTapClear only asks, and the "ClearLog" message does the work, so that name
 * must stay bound in BindMessages.
 */
#include "history/DiceLogView.h"

#include <vector>

#include "dice/DiceMain.h"
#include "dice/ui/OrinUiCommon.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/ScrollView.h"
#include "framework/files/OrinToolKit.h"
#include "history/DiceLogItem.h"

void DiceLogView::BindMessages(engine::MessageTable& table) {
  table.Bind("OnTapBack", &DiceLogView::OnTapBack);
  table.Bind("OnTapClear", &DiceLogView::OnTapClear);
  table.Bind("ClearLog", &DiceLogView::ClearLog);
}

void DiceLogView::Open() {
  ShowOverTable();
  RemoveRows();
  if (!scrollView || !main) return;
  const std::vector<DiceLogData>& log = main->GetLogList();
  float y = 0.0f;
  for (std::size_t i = 0; i < log.size(); ++i) {
    engine::GameObject* row = OrinToolKit::AddChildFromTemplate(&scrollView->transform(), itemTemplate);
    auto* item = row ? row->GetComponent<DiceLogItem>() : nullptr;
    if (!item) continue;
    // The newest entry is last in the log, so it is read from the end: of three entries, i = 0
    // takes log[2]. Each row starts at the bottom edge of the one before; rows 96 high get their
    // tops at 0, -96 and -192.
    y -= item->Init(static_cast<int>(i), log[log.size() - 1 - i], atlas, font, y);
  }
  scrollView->ResetPosition();
  if (emptyNote) emptyNote->SetActive(log.empty());
}

void DiceLogView::Close() {
  RemoveRows();
  HideFromTable();
}

void DiceLogView::OnTapBack() { Close(); }

void DiceLogView::OnTapClear() { OrinUiCommon::AskFirst("LOG_CLEAR_QUESTION", gameObject(), "ClearLog"); }

void DiceLogView::ClearLog() {
  RemoveRows();
  if (main) main->ClearLogList();
  if (emptyNote) emptyNote->SetActive(true);
}

void DiceLogView::RemoveRows() {
  if (scrollView) OrinToolKit::DestroyChildren(&scrollView->transform());
}
