// libFuzzer target for the readers of scenario data: any text parses as a scenario, as a
// setting file and as each setting table without a fault; a scenario's choices are always
// closed right after their last "SELECTION", its pages are found within its commands, every
// ruby of a cell lies inside the stripped text, and a name the path rule accepts never
// climbs or names a scheme.
// Run by hand: tests/scenario_ScenarioFuzzer -max_total_time=1800 CORPUS_DIR

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ui/Utf8.h"
#include "framework/files/OrinCsvData.h"
#include "framework/scenario/OrinBgTextureSetting.h"
#include "framework/scenario/OrinCharacterTextureSetting.h"
#include "framework/scenario/OrinDataManager.h"
#include "framework/scenario/OrinPageInfo.h"
#include "framework/scenario/OrinScenarioData.h"
#include "framework/scenario/OrinSettingData.h"
#include "framework/scenario/OrinSoundFileSetting.h"
#include "framework/views/OrinMessageWindow.h"

namespace {

void CheckScenario(const OrinCsvData& csv) {
  OrinScenarioData scenario("fuzz", csv);
  int pages = 0;
  for (int i = 0; i < scenario.CommandCount(); ++i) {
    const OrinCommand& command = *scenario.GetCommand(i);
    const OrinCommand* next = scenario.GetCommand(i + 1);
    const bool runEnds = command.Id() == OrinCommand::ID_SELECTION && (!next || next->Id() != OrinCommand::ID_SELECTION);
    if (runEnds != (next && next->Id() == OrinCommand::ID_SELECTION_END)) __builtin_trap();
    if (command.IsPageType()) ++pages;
  }
  for (int page = 0; page <= pages; ++page) {
    const int top = scenario.SeekPageTopIndex(page);
    if (top < 0 || top > scenario.CommandCount()) __builtin_trap();
    scenario.SeekPageInfo(top);
  }
}

void CheckRuby(const std::string& cell) {
  std::vector<OrinMessageWindow::OrinRubuyInfo> rubies;
  const std::string stripped = OrinMessageWindow::StripRubySymbol(cell, rubies);
  const int length = static_cast<int>(engine::Utf8::Length(stripped));
  if (engine::Utf8::Length(stripped) > engine::Utf8::Length(cell)) __builtin_trap();
  for (const auto& ruby : rubies) {
    if (ruby.start < 0 || ruby.start > length || ruby.end < ruby.start - 1 || ruby.end >= length) __builtin_trap();
  }
}

void CheckName(const std::string& name) {
  if (!OrinDataManager::IsSafeName(name)) return;
  if (name.find(':') != std::string::npos || name.starts_with('/') || name.starts_with('\\')) __builtin_trap();
  if (name == ".." || name.starts_with("../") || name.find("/../") != std::string::npos || name.ends_with("/..")) {
    __builtin_trap();
  }
}

void CheckTables(const OrinCsvData& csv) {
  OrinSettingData setting;
  setting.ParseFromCsv(csv);
  OrinBgTextureSetting pictures;
  pictures.ParseFromCsv(csv);
  OrinSoundFileSetting sounds;
  sounds.ParseFromCsv(csv);
  OrinCharacterTextureSetting characters;
  characters.ParseFromCsv(csv);
  for (const OrinCsvLineData& line : csv.CsvLines()) {
    pictures.FindFileName(line.ParseString(0));
    sounds.FindBgmFileName(line.ParseString(1));
    characters.FindTextureName(line.ParseString(0), line.ParseString(1), line.ParseString(2), line.ParseString(3));
    for (const std::string& cell : line.Cells()) {
      CheckRuby(cell);
      CheckName(cell);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const OrinCsvData csv(std::string_view(reinterpret_cast<const char*>(data), size));
  CheckScenario(csv);
  CheckTables(csv);
  return 0;
}
