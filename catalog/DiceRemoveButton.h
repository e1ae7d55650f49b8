#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class DiceMain;
class Die;
class OrinVistaSimpleButton;
namespace engine {
class Camera;
}

// The remove button of one die: it keeps itself over the die as the table camera shows it,
// and a tap takes the die off the table (refused while a die is being dragged).
class DiceRemoveButton : public engine::Component {
 public:
  ENGINE_MESSAGES(DiceRemoveButton)

  engine::Ref<engine::Camera> camera3D;
  engine::Ref<engine::Camera> camera2D;
  engine::Ref<DiceMain> main;
  engine::Ref<Die> die;

  void Init(engine::Camera* table, engine::Camera* ui, DiceMain* controller, Die* target);
  // Moves the button to where the die appears on screen, at local depth 0.
  void UpdatePos();
  void OnTapRemoveDice(OrinVistaSimpleButton* button);

 protected:
  void Update() override { UpdatePos(); }
};
