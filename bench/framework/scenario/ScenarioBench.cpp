// The scenario engine's two costs that grow with a scenario: parsing a file of 100,000
// lines (goal: at least 1,000,000 lines per second), and one whole engine frame while a line
// waits for the player with 51 pages of look-ahead requested (goal: at most 20 µs). Both run
// with the release build's silent logging.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/resources/Resources.h"
#include "framework/files/OrinCsvData.h"
#include "framework/files/OrinFileManager.h"
#include "framework/scenario/OrinEngineHarness.h"
#include "framework/scenario/OrinMainEngine.h"
#include "framework/scenario/OrinScenarioData.h"
#include "framework/views/OrinMessageWindow.h"
#include "tests/framework/files/TinyPng.h"

namespace {

namespace fs = std::filesystem;

// A scenario shaped like the ones people write: each page a background or music change now
// and then, an effect, narration or a character's line (with its look carried or changed, a
// voice, ruby), a comment, and every fortieth page a three-way choice.
std::string ScenarioText(int lines, int pictureKinds) {
  std::string text = "Command,Name,Face,Type,Cloth,P4,Text,Voice\n";
  int written = 1;
  for (int page = 0; written < lines; ++page) {
    const std::string n = std::to_string(page);
    const std::string picture = std::to_string(page % pictureKinds);
    std::string block;
    if (page % 3 == 0) block += "BG,bg" + picture + "\n";
    if (page % 10 == 0) block += "BGM,theme" + std::to_string(page % 4) + "\n";
    if (page % 5 == 0) block += "SE,click\n// the door opens\n";
    if (page % 40 == 39) {
      block += "SELECTION,a" + n + ",,,,,Go left\nSELECTION,b" + n + ",,,,,Go right\nSELECTION,c" + n + ",,,,,Wait\n";
    } else if (page % 2 == 0) {
      block += ",,,,,,Page " + n + ": the wind over ｜明日《あした》's hill, \"quoted\" and long enough to read.\n";
    } else {
      block += ",Ann," + std::string(page % 4 == 1 ? "smile" : "") + ",school,,,Line " + n + " of Ann.,v" + picture +
               ".wav\n";
    }
    for (std::size_t at = 0; at < block.size() && written < lines; ++written) {
      const std::size_t end = block.find('\n', at) + 1;
      text.append(block, at, end - at);
      at = end;
    }
  }
  return text;
}

void BM_ParseScenario(benchmark::State& state) {
  engine::Application::SetDebugBuild(false);
  const int lines = static_cast<int>(state.range(0));
  const std::string text = ScenarioText(lines, 50);
  int commands = 0;
  for (auto _ : state) {
    OrinScenarioData scenario("bench", OrinCsvData(text));
    commands = scenario.CommandCount();
    benchmark::DoNotOptimize(commands);
  }
  state.counters["commands"] = commands;
  state.SetItemsProcessed(state.iterations() * lines);
  state.SetLabel("items/s = lines per second");
}
BENCHMARK(BM_ParseScenario)->Arg(100000)->Unit(benchmark::kMillisecond);

void WriteFile(const fs::path& path, std::string_view content) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

// 2,000 lines of scenario whose 300 backgrounds exist (portraits and voices do not: their
// failures are settled once), played until the first line waits; then one frame per
// iteration, nothing tapped.
void BM_EngineFrameWhileTextWaits(benchmark::State& state) {
  const fs::path assets = fs::temp_directory_path() / ("scenario-bench-" + std::to_string(::getpid()));
  const int kinds = 300;
  for (int i = 0; i < kinds; ++i) {
    WriteFile(assets / "Data/Texture/BG" / ("bg" + std::to_string(i) + ".png"), TinyPngBytes());
  }
  WriteFile(assets / "Data/Setting.csv", "StartScenario,start\n");
  WriteFile(assets / "Data/Scenario/start.csv", ScenarioText(2000, kinds));
  engine::Application::SetAssetPath(assets);
  engine::Application::SetDebugBuild(false);
  engine::Resources::UnloadAll();
  {
    OrinEngineHarness harness;
    harness.engine().StartEngine("Data/Setting.csv");
    const OrinMessageWindow& window = *harness.engine().messageWindow;
    if (!harness.RunUntil([&] { return window.IsWait(); }, 100)) state.SkipWithError("no line shown");
    for (auto _ : state) harness.Step();
    state.counters["files"] = static_cast<double>(OrinFileManager::GetInstance()->fileCount());
  }
  engine::Resources::UnloadAll();
  fs::remove_all(assets);
}
BENCHMARK(BM_EngineFrameWhileTextWaits)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
