/*
 * Builds the history list from the main screen's log each time it opens. Open shows the screen,
 * clears old rows, then creates and stacks new ones; Close and OnTapClear share RemoveRows, and
 * clearing also empties the log itself.
 */
#include "history/DiceLogView.h"

#include <vector>

#include "dice/DiceMain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/ScrollView.h"
#include "framework/files/OrinToolKit.h"
#include "history/DiceLogItem.h"

void DiceLogView::BindMessages(engine::MessageTable& table) {
  table.Bind("OnTapBack", &DiceLogView::OnTapBack);
  table.Bind("OnTapClear", &DiceLogView::OnTapClear);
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
    // A template copy without a DiceLogItem is skipped and takes up no height.
    if (!item) continue;
    // The log is read from its end: with three entries, i = 0 shows log[2], numbered "0.". Init
    // returns the final height, so two rows of 96 and 256 start at 0 and -96, and a third at -352.
    y -= item->Init(static_cast<int>(i), log[log.size() - 1 - i], atlas, font, y);
  }
  scrollView->ResetPosition();
}

void DiceLogView::Close() {
  RemoveRows();
  HideFromTable();
}

void DiceLogView::OnTapBack() { Close(); }

void DiceLogView::OnTapClear() {
  RemoveRows();
  if (main) main->ClearLogList();
}

void DiceLogView::RemoveRows() {
  if (scrollView) OrinToolKit::DestroyChildren(&scrollView->transform());
}
