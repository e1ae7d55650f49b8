#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/core/Template.h"
#include "history/CoveringScreen.h"

class DiceSaveItem;
class OrinVistaSimpleButton;
namespace engine {
class GameObject;
class ScrollView;
class SpriteAtlas;
}  // namespace engine

// The bookmark screen: a strip of cards, the table's set first and then every other
// bookmark, that snaps one card to the centre. The buttons act on the centred card: open
// a bookmark, bookmark the table's set, or remove a bookmark. Cards are built on every
// opening; while the screen is open a task follows which card is centred.
class DiceSaveView : public CoveringScreen {
 public:
  ENGINE_MESSAGES(DiceSaveView)

  engine::Ref<engine::ScrollView> scrollView;  // the strip, snapping a card to its centre
  engine::Ref<engine::GameObject> itemRoot;
  engine::Template itemTemplate;
  std::shared_ptr<engine::SpriteAtlas> atlas;
  engine::Ref<engine::GameObject> openBookMark;
  engine::Ref<engine::GameObject> addBookMark;
  engine::Ref<DiceSaveItem> currentItem;

  void Open() override;
  void Close();
  void OnTapBack();
  void OnTapOpenBookMarkButton(OrinVistaSimpleButton* button);
  void OnTapAddBookMarkButton(OrinVistaSimpleButton* button);
  // Asks first; "yes" removes the centred card's bookmark (RemoveCurrentBookmark).
  void OnTapRemoveBookMarkButton(OrinVistaSimpleButton* button);
  void RemoveCurrentBookmark();
  void CheckCurrent();
  // The card nearest the strip's centre now, while the strip still glides too, so the
  // buttons always name what a tap on them does.
  DiceSaveItem* GetCenter() const;
  void RefleshView();
  // The per-frame task that follows the centred card runs (only while the screen is open).
  bool IsFollowingStrip() const { return following_.IsValid() && !following_.IsDone(); }

 private:
  engine::Task CoCheckCurrent();
  DiceSaveItem* AddCard(float x);
  void RemoveCards();
  void ShowButtons(bool open, bool add);

  engine::Ref<DiceSaveItem> tableItem;  // the card of the table's own set
  engine::TaskHandle following_;
};
