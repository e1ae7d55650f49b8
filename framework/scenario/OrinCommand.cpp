/*
 * Turns scenario lines into command objects and decides where a run of choices needs a closer.
 * ParseCommand matches the command word exactly and leaves whatever it does not know to
 * ParseCommandDefault, which makes a command only for a line without a word. The ParseCommandEnd
 * pair compares neighbouring commands by their identifiers.
 */
#include "framework/scenario/OrinCommand.h"

#include "framework/files/OrinCsvLineData.h"
#include "framework/scenario/OrinCommandBg.h"
#include "framework/scenario/OrinCommandBgEvent.h"
#include "framework/scenario/OrinCommandBgm.h"
#include "framework/scenario/OrinCommandCharacter.h"
#include "framework/scenario/OrinCommandJump.h"
#include "framework/scenario/OrinCommandSe.h"
#include "framework/scenario/OrinCommandSelection.h"
#include "framework/scenario/OrinCommandSelectionEnd.h"
#include "framework/scenario/OrinCommandText.h"

std::unique_ptr<OrinCommand> OrinCommand::ParseCommand(OrinScenarioData& scenario, const OrinCsvLineData& line) {
  const std::string& word = line.ParseString(INDEX_COMMAND);
  if (word == ID_BG) return std::make_unique<OrinCommandBg>(line);
  if (word == ID_BG_EVENT) return std::make_unique<OrinCommandBgEvent>(line);
  if (word == ID_BGM) return std::make_unique<OrinCommandBgm>(line);
  if (word == ID_SE) return std::make_unique<OrinCommandSe>(line);
  if (word == ID_TEXT) return std::make_unique<OrinCommandText>(line);
  if (word == ID_JUMP) return std::make_unique<OrinCommandJump>(line);
  if (word == ID_SELECTION) return std::make_unique<OrinCommandSelection>(line);
  return ParseCommandDefault(scenario, line);
}

std::unique_ptr<OrinCommand> OrinCommand::ParseCommandDefault(OrinScenarioData& scenario, const OrinCsvLineData& line) {
  // Comment lines and every other word alike make no command.
  if (!line.ParseString(INDEX_COMMAND).empty()) return nullptr;
  // A line with neither word nor text makes nothing, even if it names a character.
  if (line.ParseString(INDEX_MAIN_TEXT).empty()) return nullptr;
  if (line.ParseString(INDEX_PARAM_0).empty()) return std::make_unique<OrinCommandText>(line);
  return std::make_unique<OrinCommandCharacter>(scenario, line);
}

// Only the start of the word counts, so "//BG" is a comment as well.
bool OrinCommand::IsComment(std::string_view command) { return command == ID_COMMENT || command.starts_with("//"); }

std::unique_ptr<OrinCommand> OrinCommand::ParseCommandEnd(const OrinCommand* last) {
  if (last && last->Id() == ID_SELECTION) return std::make_unique<OrinCommandSelectionEnd>();
  return nullptr;
}

// The closer is due only where the identifier changes: SELECTION then TEXT gives one, SELECTION
// then SELECTION gives null. A null `current` also gives null, so a run that ends the list needs
// the one-argument form.
std::unique_ptr<OrinCommand> OrinCommand::ParseCommandEnd(const OrinCommand* last, const OrinCommand* current) {
  if (!last || !current || last->Id() == current->Id()) return nullptr;
  return ParseCommandEnd(last);
}
