/*
 * Turns a CSV table into a flat list of commands and plays them by index. UpdateScenarioAsync
 * moves currentIndex and currentPage forward, and JumpPageAsync sets them before the engine runs
 * the update again. A back request does not move the position directly: it goes through the
 * engine's BackPage, which replaces the running task.
 */
#include "framework/scenario/OrinScenarioData.h"

#include "framework/files/OrinCsvData.h"
#include "framework/scenario/OrinInput.h"
#include "framework/scenario/OrinMainEngine.h"
#include "framework/scenario/OrinPageInfo.h"
#include "framework/scenario/OrinScenarioError.h"
#include "shell/Debug.h"

OrinScenarioData::OrinScenarioData(std::string scenarioLabel, const OrinCsvData& csv) : label(std::move(scenarioLabel)) {
  ParseFromCsv(csv);
}

void OrinScenarioData::ParseFromCsv(const OrinCsvData& csv) {
  AddCommandBegin();
  const OrinCommand* previous = nullptr;
  for (const OrinCsvLineData& line : csv.CsvLines()) {
    if (line.GetLength() == 0) continue;
    std::unique_ptr<OrinCommand> command = OrinCommand::ParseCommand(*this, line);
    if (!command) continue;
    // A closer belongs between the last choice and the command that ends the run, so it is added
    // before that command.
    AddCommand(OrinCommand::ParseCommandEnd(previous, command.get()));
    if (Debug::IsEnable()) Debug::Log("ReadCommand" + command->Id());
    // Taken before the move; the pointer stays valid because the list owns the command through a
    // unique_ptr, which does not relocate it.
    previous = command.get();
    AddCommand(std::move(command));
  }
  // A run of choices at the end of the file has no following command to close it.
  AddCommand(OrinCommand::ParseCommandEnd(previous));
  AddCommandEnd();
}

void OrinScenarioData::AddCommandBegin() {
  isInit = false;
  lastCharaDataTbl = std::make_unique<std::map<std::string, OrinCharacterData, std::less<>>>();
  commandList.clear();
}

void OrinScenarioData::AddCommand(std::unique_ptr<OrinCommand> command) {
  if (command) commandList.push_back(std::move(command));
}

void OrinScenarioData::AddCommandEnd() {
  commandArray = std::move(commandList);
  commandList = std::vector<std::unique_ptr<OrinCommand>>();
  lastCharaDataTbl.reset();
  isInit = true;
}

// Usable only during parsing, between AddCommandBegin and AddCommandEnd, which drops the table.
OrinCharacterData& OrinScenarioData::GetLastCharacterData(const std::string& name) {
  return lastCharaDataTbl->try_emplace(name, name).first->second;
}

void OrinScenarioData::ResetPage() {
  currentIndex = 0;
  currentPage = 0;
  isWaitLoading = true;
}

OrinCommand* OrinScenarioData::GetCommand(int index) const {
  if (index < 0 || index >= CommandCount()) return nullptr;
  return commandArray[static_cast<std::size_t>(index)].get();
}

void OrinScenarioData::PreLoad(int index, OrinDataManager& dataManager) {
  int pages = 0;
  for (int i = index; i < CommandCount(); ++i) {
    OrinCommand& command = *commandArray[static_cast<std::size_t>(i)];
    command.Load(dataManager);
    // The count has to exceed 50, so loading stops with the 51st page-ending command included.
    // PreLoad runs again for each command played, so Load must bear being repeated on the same
    // command.
    if (command.IsPageType() && ++pages > PRELOAD_PAGE_COUNT) return;
  }
}

bool OrinScenarioData::AnswerBackRequest(OrinMainEngine& engine, int pagesBack) {
  const OrinInput& input = *engine.input;
  // While page 3 waits, pagesBack 1 leads to page 2. After the end of a three-page scenario
  // currentPage is 3, with page 2 still on screen, so pagesBack 2 leads to page 1.
  if (input.IsInputBackPage() && currentPage >= pagesBack) {
    engine.BackPage(currentPage - pagesBack);
    return true;
  }
  if (input.IsInputBackTop() && currentPage > 0) {
    engine.BackPage(0);
    return true;
  }
  return false;
}

engine::Task OrinScenarioData::UpdateScenarioAsync(OrinMainEngine& engine) {
  const int playback = engine.PlaybackId();
  for (OrinCommand* command = GetCommand(currentIndex); command; command = GetCommand(currentIndex)) {
    PreLoad(currentIndex, *engine.dataManager);
    std::string loadError;
    // Ends on success, with loadError empty, or on the first error text.
    while (!command->IsLoadEnd() && (loadError = command->LoadErrorText()).empty()) {
      isWaitLoading = true;
      co_await engine::NextFrame();
    }
    isWaitLoading = false;
    if (!loadError.empty()) OrinScenarioError::Report("LoadError " + loadError);
    // A command that needs its failed files is passed over, but the position still moves on, so a
    // missing file does not hold up the scenario.
    if (loadError.empty() || command->RunsWithoutFiles()) {
      if (Debug::IsEnable()) Debug::Log("Command : " + command->Id());
      command->DoCommand(engine);
      // A jump started by the command (or by a choice taken in IsWait) ends this task here.
      while (engine.IsPlayback(playback) && command->IsWait(engine)) {
        if (AnswerBackRequest(engine, 1)) co_return;
        co_await engine::NextFrame();
      }
      // Leaves before the counters below change: the new playback may be using this same object,
      // and its position would be shifted.
      if (!engine.IsPlayback(playback)) co_return;
    }
    if (command->IsPageType()) ++currentPage;
    ++currentIndex;
  }
  // The last page stays on screen, so one page back shows the page before it.
  while (!AnswerBackRequest(engine, 2)) co_await engine::NextFrame();
}

engine::Task OrinScenarioData::JumpPageAsync(int page, OrinMainEngine& engine) {
  currentIndex = SeekPageTopIndex(page);
  OrinPageInfo info = SeekPageInfo(currentIndex);
  currentPage = page;
  info.Load(*engine.dataManager);
  while (!info.IsLoadEnd() && !info.HasLoadError()) co_await engine::NextFrame();
  info.Init(engine);
}

int OrinScenarioData::SeekPageTopIndex(int page) const {
  int pages = 0;
  int top = 0;
  for (int i = 0; i < CommandCount(); ++i) {
    if (!commandArray[static_cast<std::size_t>(i)]->IsPageType()) continue;
    // With page-ending commands at 2, 5 and 7, page 1 returns 3: index 2 sets top to 3, and index
    // 5 makes the count 2. Commands after index 7 form no page.
    if (++pages == page + 1) return top;
    top = i + 1;
  }
  Debug::LogError("page :" + std::to_string(page));
  return 0;
}

OrinPageInfo OrinScenarioData::SeekPageInfo(int pageTopIndex) const {
  OrinPageInfo info;
  for (int i = 0; i < CommandCount(); ++i) {
    OrinCommand& command = *commandArray[static_cast<std::size_t>(i)];
    // The scan starts at command 0, not at the page top, because settings made on earlier pages
    // are still in force.
    command.SeekPage(info);
    if (i >= pageTopIndex && command.IsPageType()) break;
  }
  return info;
}
