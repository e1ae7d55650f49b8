/*
 * Runs the bookmark strip: it builds the cards on opening, follows the centred one and applies the
 * buttons to it. Open puts the table's set first, centres it and starts a task that calls
 * CheckCurrent every frame. When another card reaches the centre, currentItem changes and
 * RefleshView updates the cards and buttons. The tap handlers then act through currentItem, and
 * Close stops the task before the cards go.
 */
#include "history/DiceSaveView.h"

#include "dice/DiceMain.h"
#include "dice/ui/OrinUiCommon.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/ScrollView.h"
#include "framework/files/OrinToolKit.h"
#include "framework/views/OrinVistaSimpleButton.h"
#include "history/DiceSaveItem.h"

void DiceSaveView::BindMessages(engine::MessageTable& table) {
  table.Bind("OnTapBack", &DiceSaveView::OnTapBack);
  table.Bind("OnTapOpenBookMarkButton", &DiceSaveView::OnTapOpenBookMarkButton);
  table.Bind("OnTapAddBookMarkButton", &DiceSaveView::OnTapAddBookMarkButton);
  table.Bind("OnTapRemoveBookMarkButton", &DiceSaveView::OnTapRemoveBookMarkButton);
  table.Bind("RemoveCurrentBookmark", &DiceSaveView::RemoveCurrentBookmark);
}

void DiceSaveView::Open() {
  ShowOverTable();
  RemoveCards();
  if (!main || !itemRoot) return;
  const DiceResourceDataSet& tableSet = main->CurrentDice().Resource();
  DiceSaveItem* first = AddCard(0.0f);
  if (!first) return;
  float x = first->InitItem(tableSet, atlas, 0.0f, &gameObject(), main->IsCurrentBookMark());
  tableItem = first;
  currentItem = first;
  for (const DiceResourceDataSet& set : main->BookMarkSets()) {
    // The table's set already has the first card, so its bookmark is skipped here and does not
    // appear twice.
    if (set.ID() == tableSet.ID()) continue;
    // Each card's width moves x on to the next place: cards 520 wide sit at 0, 520 and 1040. A
    // card that could not be made takes no space.
    if (DiceSaveItem* card = AddCard(x)) x += card->InitItem(set, atlas, x, &gameObject(), true);
  }
  RefleshView();
  if (scrollView) {
    scrollView->ResetPosition();
    scrollView->CenterOn(first->transform(), true);
  }
  following_ = StartTask(CoCheckCurrent());
}

DiceSaveItem* DiceSaveView::AddCard(float x) {
  engine::GameObject* card = OrinToolKit::AddChildFromTemplate(&itemRoot->transform(), itemTemplate, {x, 0.0f, 0.0f});
  return card ? card->GetComponent<DiceSaveItem>() : nullptr;
}

// Has no end of its own; Close ends it through StopAllTasks.
engine::Task DiceSaveView::CoCheckCurrent() {
  while (true) {
    CheckCurrent();
    co_await engine::NextFrame();
  }
}

void DiceSaveView::Close() {
  StopAllTasks();
  RemoveCards();
  HideFromTable();
}

void DiceSaveView::OnTapBack() { Close(); }

void DiceSaveView::CheckCurrent() {
  DiceSaveItem* centred = GetCenter();
  // With no card near the centre the last one stays current, and the views are refreshed only on a
  // change, not every frame.
  if (!centred || centred == currentItem.get()) return;
  currentItem = centred;
  RefleshView();
}

DiceSaveItem* DiceSaveView::GetCenter() const {
  engine::Transform* nearest = scrollView ? scrollView->NearestToCenter() : nullptr;
  return nearest ? nearest->gameObject().GetComponent<DiceSaveItem>() : nullptr;
}

// Picks the button for the centred card: none for a set without dice, open or add for the table's
// set depending on its bookmark, and open for the others, which Open made from bookmarks. Open and
// add are never shown together.
void DiceSaveView::RefleshView() {
  if (itemRoot) {
    for (DiceSaveItem* card : itemRoot->GetComponentsInChildren<DiceSaveItem>()) card->SetCentred(card == currentItem.get());
  }
  DiceSaveItem* card = currentItem.get();
  if (!card) return;
  if (!card->HasDice()) {
    ShowButtons(false, false);
  } else if (card == tableItem.get()) {
    bool bookmarked = main && main->IsCurrentBookMark();
    ShowButtons(bookmarked, !bookmarked);
  } else {
    ShowButtons(true, false);
  }
}

void DiceSaveView::ShowButtons(bool open, bool add) {
  if (openBookMark) openBookMark->SetActive(open);
  if (addBookMark) addBookMark->SetActive(add);
}

void DiceSaveView::OnTapOpenBookMarkButton(OrinVistaSimpleButton*) {
  if (!main || !currentItem || !currentItem->dice) return;
  // The set belongs to the card, so it must be used before Close destroys the cards.
  main->OpenBookMark(*currentItem->dice);
  Close();
}

void DiceSaveView::OnTapAddBookMarkButton(OrinVistaSimpleButton*) {
  if (!main) return;
  // Bookmarks the table's set without naming a card; this fits because the add button shows only
  // while the table's card is centred. The refresh afterwards swaps that button for the open one.
  main->AddBookMark();
  RefleshView();
  if (currentItem) currentItem->SetBookmaked(true);
}

void DiceSaveView::OnTapRemoveBookMarkButton(OrinVistaSimpleButton*) {
  if (!main || !currentItem || !currentItem->dice) return;
  OrinUiCommon::AskFirst("BOOK_MARK_REMOVE_QUESTION", gameObject(), "RemoveCurrentBookmark");
}

void DiceSaveView::RemoveCurrentBookmark() {
  // The guards are repeated because the answer arrives in a separate call, after the question was
  // asked.
  if (!main || !currentItem || !currentItem->dice) return;
  main->RemoveBookmark(currentItem->dice->ID());
  // Closing avoids having to close the gap in the strip; the next Open builds the cards afresh.
  Close();
}

void DiceSaveView::RemoveCards() {
  // Both references are dropped before their cards are destroyed, so neither is left pointing at a
  // removed card.
  currentItem = nullptr;
  tableItem = nullptr;
  if (itemRoot) OrinToolKit::DestroyChildren(&itemRoot->transform());
}
