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
// stacked without gaps, and can clear the history. Rows are built on every opening and
// destroyed on closing and clearing.
class DiceLogView : public CoveringScreen {
 public:
  ENGINE_MESSAGES(DiceLogView)

  engine::Ref<engine::ScrollView> scrollView;  // its object is the parent of the rows
  engine::Template itemTemplate;
  std::shared_ptr<engine::SpriteAtlas> atlas;
  std::shared_ptr<engine::Font> font;

  void Open() override;
  void Close();
  void OnTapBack();
  void OnTapClear();

 private:
  void RemoveRows();
};
