#pragma once

#include "engine/core/Component.h"

// Shows or hides the object it sits on, for controls bound to it by message name
// ("Open", "Close").
class DiceBox : public engine::Component {
 public:
  ENGINE_MESSAGES(DiceBox)

  void Open();
  void Close();
};
