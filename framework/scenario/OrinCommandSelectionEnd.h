#pragma once

#include "framework/scenario/OrinCommand.h"

// The closer the parser puts after a run of "SELECTION" lines (identifier "SELECTION_START"):
// opens the choice and holds playback until the player has chosen, then clears the choice
// and jumps to the chosen label. Ends a page.
class OrinCommandSelectionEnd : public OrinCommand {
 public:
  OrinCommandSelectionEnd() : OrinCommand(ID_SELECTION_END) {}

  void DoCommand(OrinMainEngine& engine) override;
  bool IsWait(OrinMainEngine& engine) override;
  bool IsPageType() const override { return true; }
};
