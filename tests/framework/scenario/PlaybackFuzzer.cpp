// libFuzzer target for playing scenario files: any text, written as the start scenario of a
// small data folder, plays headless for a few hundred frames while a player taps on, goes a
// page back or to the top and takes choices (the input's first bytes choose how often),
// without a fault; a scenario jumping to itself or to labels that exist nowhere included.
// Run by hand: tests/scenario_PlaybackFuzzer -max_total_time=1800 CORPUS_DIR

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/resources/Resources.h"
#include "framework/scenario/OrinEngineHarness.h"
#include "framework/scenario/OrinInput.h"
#include "framework/scenario/OrinMainEngine.h"
#include "framework/scenario/OrinScenarioData.h"
#include "framework/views/OrinSelectionManager.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Assets() {
  static const fs::path folder = [] {
    fs::path made = fs::temp_directory_path() / ("scenario-playback-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(made / "Data/Scenario");
    std::ofstream(made / "Data/Setting.csv") << "StartScenario,start\nRootDir,Data/\n";
    std::ofstream(made / "Data/Scenario/other.csv") << "TEXT,,,,,,other\nJUMP,start\n";
    engine::Application::SetAssetPath(made);
    engine::Application::SetDebugBuild(false);
    engine::Console::SetSink([](engine::LogLevel, std::string_view) {});
    return made;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& assets = Assets();
  const std::uint8_t tapEvery = size > 0 ? static_cast<std::uint8_t>(1 + data[0] % 4) : 1;
  const std::uint8_t backEvery = size > 1 ? static_cast<std::uint8_t>(5 + data[1] % 16) : 7;
  std::ofstream(assets / "Data/Scenario/start.csv", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  engine::Resources::UnloadAll();
  OrinEngineHarness harness(1, 0.05f);
  OrinMainEngine& engine = harness.engine();
  engine.StartEngine("Data/Setting.csv");
  for (int frame = 1; frame <= 300; ++frame) {
    if (frame % tapEvery == 0) engine.input->TapBg();
    if (frame % backEvery == 0) engine.input->TapBackLog();
    if (frame % (backEvery * 5) == 0) engine.input->TapBackTop();
    OrinSelectionManager& choice = *engine.selectionManager;
    if (choice.IsStart() && !choice.GetSelections().empty()) {
      choice.Select(frame % static_cast<int>(choice.GetSelections().size()));
    }
    harness.Step();
    if (const OrinScenarioData* playing = engine.CurrentData()) {
      if (playing->CurrentIndex() < 0 || playing->CurrentIndex() > playing->CommandCount()) __builtin_trap();
    }
  }
  return 0;
}
