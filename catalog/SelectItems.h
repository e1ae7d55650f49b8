#pragma once

#include "catalog/DiceResourceData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

class DiceButton;
class DiceMain;
class DiceRemove;
class DiceResourceManager;
class OrinVistaSimpleButton;
namespace engine {
class GameObject;
class ScrollView;
}  // namespace engine

// The dice picker: a strip of one icon per catalog entry of a kind, 100 units apart, that
// slides in from the side. Every tap on an icon puts that die on the table at once, with
// its remove button; the picker stays open for the next one until its back button. With the
// table full (DiceResourceDataSet::MAX_DICE) a tap says so instead.
class SelectItems : public engine::Component {
 public:
  ENGINE_MESSAGES(SelectItems)

  static constexpr float kItemSpacing = 100.0f;
  // The text of the dialog shown for a tap while the table holds its most dice ({0}: that number).
  static constexpr const char* kTableFullKey = "DICE_LIMIT";

  engine::Ref<DiceResourceManager> diceResourceManager;
  engine::Ref<engine::GameObject> root;  // the icons' parent
  const engine::Template* itemTemplate = nullptr;
  engine::Ref<engine::ScrollView> scrollView;
  engine::Ref<DiceMain> main;
  engine::Ref<DiceRemove> removeView;
  engine::Ref<engine::GameObject> offsetRoot;  // the part that slides in
  float scroolTime = 0.3f;
  float scroolX = 640.0f;
  const engine::Template* newIconTemplate = nullptr;
  engine::Ref<DiceButton> diceButton;  // the kind button that opened the picker

  void Open(DiceButton* button, DiceResourceData::TYPE type);
  void Close();
  void CreateItems(DiceResourceData::TYPE type);
  void ClearItems();
  void OnTap(OrinVistaSimpleButton* button);
  void OnTapBack(OrinVistaSimpleButton* button);

 private:
  void SlideIn();
  void SayTheTableIsFull();
};
