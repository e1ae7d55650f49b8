#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class OrinVistaSimpleButton;
class SelectItems;

// A die-kind button of the main screen: a tap opens the picker for the kind that the
// sending button's index names (the TYPE value).
class DiceButton : public engine::Component {
 public:
  ENGINE_MESSAGES(DiceButton)

  engine::Ref<SelectItems> selectItems;

  void OnTapAddDice(OrinVistaSimpleButton* button);
  void OnTapChangeDice(OrinVistaSimpleButton* button);
};
