#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "framework/scenario/OrinCommand.h"
#include "framework/views/OrinCharacterData.h"

class OrinCsvData;
class OrinCsvLineData;
class OrinDataManager;
class OrinMainEngine;
class OrinPageInfo;

// One scenario file parsed into its commands, with the playback position inside it.
//
// Parsing reads every line: a command word in column 0 makes that command, a line without
// one but with a text in column 6 makes narration (no name in column 1) or a character line;
// everything else (comments, other words, empty texts) makes nothing. After the last
// "SELECTION" of a run the parser inserts its closer, lines that make nothing not breaking
// the run.
//
// Pages: a page runs from just after one page-ending command (narration, a character line,
// a choice's closer) to the next one inclusive; page p starts after the p-th. `currentPage`
// counts the pages passed: 0 while the first page's text waits.
//
// The update task runs the commands one after the other: it loads ahead (51 page-ending
// commands), waits for the command's files, runs it and, while it waits for the player,
// turns a back request into a page jump of the engine. Every start of playback on the engine
// stops the running update task; the task ends at that point and runs no later command.
class OrinScenarioData {
 public:
  // Page-ending commands covered by the look-ahead beyond the starting one.
  static constexpr int PRELOAD_PAGE_COUNT = 50;

  OrinScenarioData(std::string label, const OrinCsvData& csv);
  OrinScenarioData(const OrinScenarioData&) = delete;
  OrinScenarioData& operator=(const OrinScenarioData&) = delete;

  void ParseFromCsv(const OrinCsvData& csv);
  void AddCommandBegin();
  // Ignores a missing command.
  void AddCommand(std::unique_ptr<OrinCommand> command);
  void AddCommandEnd();
  // The parse-time memory of `name`'s last look in this file, created empty on first use.
  OrinCharacterData& GetLastCharacterData(const std::string& name);

  bool IsInit() const { return isInit; }
  const std::string& Label() const { return label; }
  int CurrentIndex() const { return currentIndex; }
  int CurrentPage() const { return currentPage; }
  int CommandCount() const { return static_cast<int>(commandArray.size()); }

  // Back to the first command of the first page, waiting to load.
  void ResetPage();
  bool IsWaitLoading() const { return isWaitLoading; }
  // The command at `index`, or null at or past the end.
  OrinCommand* GetCommand(int index) const;
  void PreLoad(int index, OrinDataManager& dataManager);

  // Run on the engine; see the class comment.
  engine::Task UpdateScenarioAsync(OrinMainEngine& engine);
  // Puts the position at the top of `page` and restores that page's background and music.
  engine::Task JumpPageAsync(int page, OrinMainEngine& engine);
  // Index of the first command of `page`; 0 with an error line when there is no such page.
  int SeekPageTopIndex(int page) const;
  OrinPageInfo SeekPageInfo(int pageTopIndex) const;

 private:
  // One back request of the player while a command waits, answered with a page jump of
  // the engine; false when there is none (or no page to go back to).
  bool AnswerBackRequest(OrinMainEngine& engine, int pagesBack);

  bool isInit = false;
  std::vector<std::unique_ptr<OrinCommand>> commandArray;
  bool isWaitLoading = false;
  std::string label;
  int currentIndex = 0;
  int currentPage = 0;
  std::vector<std::unique_ptr<OrinCommand>> commandList;
  std::unique_ptr<std::map<std::string, OrinCharacterData, std::less<>>> lastCharaDataTbl;
};
