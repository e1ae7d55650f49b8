#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "history/CoveringScreen.h"

namespace engine {
class Font;
class GameObject;
class ScrollView;
class SpriteAtlas;
}  // namespace engine

// The history screen: it slides in over the table, lists the entries newest first as rows
// stacked without gaps, says so when there are none, and can clear the history after
// asking. Rows are built on every opening and destroyed on closing and clearing.
class DiceLogView : public CoveringScreen {
 public:
  ENGINE_MESSAGES(DiceLogView)

  engine::Ref<engine::ScrollView> scrollView;  // its object is the parent of the rows
  engine::Template itemTemplate;
  std::shared_ptr<engine::SpriteAtlas> atlas;
  std::shared_ptr<engine::Font> font;
  engine::Ref<engine::GameObject> emptyNote;  // shown while the list has no entry

  void Open() override;
  void Close();
  void OnTapBack();
  // Asks first; "yes" clears (ClearLog).
  void OnTapClear();
  void ClearLog();

 private:
  void RemoveRows();
};
