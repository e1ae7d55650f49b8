#pragma once

#include <string>

#include "framework/scenario/OrinCommand.h"

// "SELECTION": adds one caption and its target label to the pending choice; playback goes
// straight on, so a run of them collects its choice in one frame.
class OrinCommandSelection : public OrinCommand {
 public:
  explicit OrinCommandSelection(const OrinCsvLineData& line);

  const std::string& JumpLabel() const { return jumpLabel; }
  const std::string& Text() const { return text; }
  void DoCommand(OrinMainEngine& engine) override;

 private:
  std::string jumpLabel;
  std::string text;
};
