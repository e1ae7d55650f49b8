#pragma once

#include <string>

#include "framework/scenario/OrinCommand.h"

// Narration ("TEXT", or a line with a text and no speaker): logs the text to the backlog,
// shows it without a name and holds playback until the player sends it on. Ends a page.
class OrinCommandText : public OrinCommand {
 public:
  explicit OrinCommandText(const OrinCsvLineData& line);

  const std::string& Text() const { return text; }

  void DoCommand(OrinMainEngine& engine) override;
  bool IsWait(OrinMainEngine& engine) override;
  bool IsPageType() const override { return true; }

 private:
  std::string text;
};
