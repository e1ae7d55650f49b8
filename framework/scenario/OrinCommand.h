#pragma once

#include <memory>
#include <string>
#include <string_view>

class OrinCsvLineData;
class OrinDataManager;
class OrinMainEngine;
class OrinPageInfo;
class OrinScenarioData;

// One effect of a scenario (a picture, a sound, a line of text, a choice, a jump), built
// from one CSV line when the scenario is parsed. Its life has two phases: Load requests its
// files well ahead of playback (called again and again by the look-ahead), DoCommand acts on
// the engine's states once IsLoadEnd. IsWait holds playback on it, IsPageType ends a page,
// SeekPage records it as a page's background or music.
//
// A file that fails (or a name the path rule refuses) gives LoadErrorText; playback then
// passes the command over, except where RunsWithoutFiles says it still has something to
// show (a character line shows its text).
class OrinCommand {
 public:
  static constexpr std::string_view ID_ERROR = "ERROR";
  static constexpr std::string_view ID_COMMENT = "COMMENT";
  static constexpr std::string_view ID_CHARACTER = "CHARACTER";
  static constexpr std::string_view ID_TEXT = "TEXT";
  static constexpr std::string_view ID_BG = "BG";
  static constexpr std::string_view ID_BG_EVENT = "BG_EVENT";
  static constexpr std::string_view ID_SELECTION = "SELECTION";
  static constexpr std::string_view ID_SELECTION_END = "SELECTION_START";
  static constexpr std::string_view ID_JUMP = "JUMP";
  static constexpr std::string_view ID_SPRITE = "SPRITE";
  static constexpr std::string_view ID_EFFECT = "EFFECT";
  static constexpr std::string_view ID_BGM = "BGM";
  static constexpr std::string_view ID_SE = "SE";

  // The columns of a scenario line.
  static constexpr int INDEX_COMMAND = 0;
  static constexpr int INDEX_PARAM_0 = 1;
  static constexpr int INDEX_PARAM_1 = 2;
  static constexpr int INDEX_PARAM_2 = 3;
  static constexpr int INDEX_PARAM_3 = 4;
  static constexpr int INDEX_PARAM_4 = 5;
  static constexpr int INDEX_MAIN_TEXT = 6;
  static constexpr int INDEX_VOICE = 7;

  explicit OrinCommand(std::string_view commandId) : id(commandId) {}
  virtual ~OrinCommand() = default;
  OrinCommand(const OrinCommand&) = delete;
  OrinCommand& operator=(const OrinCommand&) = delete;

  const std::string& Id() const { return id; }

  virtual void Load(OrinDataManager& /*dataManager*/) {}
  virtual bool IsLoadEnd() const { return true; }
  // Empty while no file of the command has failed; otherwise what failed ("name : path").
  virtual std::string LoadErrorText() const { return {}; }
  virtual bool RunsWithoutFiles() const { return false; }
  virtual void DoCommand(OrinMainEngine& engine) = 0;
  virtual bool IsWait(OrinMainEngine& /*engine*/) { return false; }
  virtual bool IsPageType() const { return false; }
  virtual void SeekPage(OrinPageInfo& /*pageInfo*/) {}

  // The command of one line, or null for a line that makes none.
  static std::unique_ptr<OrinCommand> ParseCommand(OrinScenarioData& scenario, const OrinCsvLineData& line);
  // A line without a command word: narration, a character's line, or nothing.
  static std::unique_ptr<OrinCommand> ParseCommandDefault(OrinScenarioData& scenario, const OrinCsvLineData& line);
  static bool IsComment(std::string_view command);
  // The closer of a run of choices after its last "SELECTION", otherwise null.
  static std::unique_ptr<OrinCommand> ParseCommandEnd(const OrinCommand* last);
  static std::unique_ptr<OrinCommand> ParseCommandEnd(const OrinCommand* last, const OrinCommand* current);

 private:
  std::string id;
};
