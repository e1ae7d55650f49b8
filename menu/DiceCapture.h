#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class DiceResourceManager;

// The history icons' capture tool: when it first becomes active it shows each blank white
// die, one after another, in its pose (DiceCapturePoses) under its own object, and asks for
// the frame that shows it to be written to "Capture/" + the die's icon name + ".png" (under
// the data folder). Two frames a die; nothing is left in the scene afterwards.
class DiceCapture : public engine::Component {
 public:
  engine::Ref<DiceResourceManager> diceResourceManager;

  // The six pictures have been asked for and the last model is gone.
  bool IsDone() const { return done_; }

 protected:
  void Start() override { StartTask(CoCapture()); }

 private:
  engine::Task CoCapture();

  bool done_ = false;
};
