#pragma once

#include <cstddef>
#include <vector>

#include "dice/IDiceScreen.h"
#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

class DiceData;
class DiceMain;
class DiceRemoveButton;
namespace engine {
class Camera;
class GameObject;
}  // namespace engine

// The removal overlay: a remove button over every die on the table, following it. Opened
// on its own from the trash button (with its back and "clear" buttons) or under the
// picker (which has its own back button). Buttons are rebuilt from the table on every
// opening; each is named "RemoveDie:N" after its die's place on the table, counted from 1.
// It closes by its back button or the back key only: a control over the whole table that
// closed it on a tap would take the touches that drag dice apart to reach their buttons.
class DiceRemove : public engine::Component, public IDiceScreen {
 public:
  ENGINE_MESSAGES(DiceRemove)

  engine::Ref<engine::Camera> camera3D;
  engine::Ref<engine::Camera> camera2D;
  engine::Ref<DiceMain> main;
  engine::Ref<engine::GameObject> rootBottuns;  // the remove buttons' parent
  const engine::Template* buttonTemplate = nullptr;
  engine::Ref<engine::GameObject> buttonBack;  // the overlay's own back and "clear" buttons

  void Open() override;
  void OpenFromAddDiceMenu();
  void OpenSub();
  void AddDice(const DiceData& die);
  void Close();
  void OnTapBack();
  // Asks first; "yes" takes every die off the table (ClearDice), the overlay stays open.
  void OnTapDiceClear();
  void ClearDice();

  // Gives every button the name of its die's current place on the table.
  void RenameButtons();
  // Moves every button over its die and sizes it with the die (each frame), then keeps
  // them on screen and apart: a button is never wider than the gap to its nearest
  // neighbour, so no two overlap and a tap always names one die.
  void FollowDice();
  std::size_t buttonCount() const;

 protected:
  void Update() override;

 private:
  void ClearButtons();
  engine::Rect ScreenInButtons() const;
  void SizeApart();

  std::vector<engine::Ref<DiceRemoveButton>> buttons_;
  std::size_t namedForDice_ = 0;  // dice on the table when the buttons were last named
};
