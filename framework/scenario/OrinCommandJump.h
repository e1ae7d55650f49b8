#pragma once

#include <string>

#include "framework/scenario/OrinCommand.h"

// "JUMP": starts the scenario of its label from the first command; the playing update task
// ends there. A label that the path rule refuses is passed over with an error line.
class OrinCommandJump : public OrinCommand {
 public:
  explicit OrinCommandJump(const OrinCsvLineData& line);

  const std::string& Label() const { return label; }
  void DoCommand(OrinMainEngine& engine) override;

 private:
  std::string label;
};
