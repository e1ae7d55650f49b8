// The removal mode with many dice on the table: every remove button keeps itself over its
// die each frame, and after a die is taken off every button is named again.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "app/TableScene.h"
#include "app/TableUi.h"
#include "catalog/DiceDataSet.h"
#include "catalog/DiceRemove.h"
#include "catalog/DiceRemoveButton.h"
#include "catalog/DiceResourceDataSet.h"
#include "dice/DiceMain.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/device/Screen.h"
#include "engine/host/FrameLoop.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"

namespace {

// The table with `count` dice built and at rest, and the removal mode open.
struct RemovalMode {
  engine::Scene scene{9};
  TableSceneParts table;
  TableUiParts ui;
  std::vector<DiceRemoveButton*> buttons;

  explicit RemovalMode(int count) {
    engine::Screen::SetSize(1080, 1920);
    auto data = std::filesystem::temp_directory_path() / "dice-bench-removal";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    engine::Prefs::Close();
    engine::Application::SetPersistentDataPath(data);
    table = BuildTableScene(scene);
    auto* camera = scene.CreateGameObject("TableCamera").AddComponent<engine::Camera>();
    camera->transform().localPosition = {0.0f, 25.0f, 0.0f};
    camera->transform().LookAt({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    ui = BuildTableUi(scene, table, *camera);
    DiceResourceData die(DiceResourceData::TYPE::d6, DiceResourceData::MAT_TYPE::normal, DiceResourceData::COLOR::white,
                         DiceResourceData::FONT_TYPE::dots);
    DiceResourceDataSet::Write(DiceDataSet::ID_CURRENT_DICE_LIST,
                               std::vector<DiceResourceData>(static_cast<std::size_t>(count), die));
    for (int frame = 0; frame < count + 600 && (frame < 2 || table.main->isAddingDice || !table.main->IsEnd()); ++frame) {
      Step();
    }
    table.main->OnTapDustBox();
    Step();
    buttons = scene.FindObjectsOfType<DiceRemoveButton>();
  }
  void Step() { engine::FrameLoop::Step(scene, 1.0f / 60.0f); }
};

// An ordinary frame of the removal mode: every button follows its die.
void BM_RemoveButtonsFollowTheirDice(benchmark::State& state) {
  RemovalMode mode(static_cast<int>(state.range(0)));
  if (mode.buttons.size() != static_cast<std::size_t>(state.range(0))) state.SkipWithError("not every die got its button");
  DiceRemove& overlay = *mode.ui.picker.removal;
  for (auto _ : state) overlay.FollowDice();
  state.counters["buttons"] = static_cast<double>(mode.buttons.size());
}
BENCHMARK(BM_RemoveButtonsFollowTheirDice)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

// The frame a die was taken off: every button is named again after its die's place.
void BM_RemoveButtonsRenamed(benchmark::State& state) {
  RemovalMode mode(static_cast<int>(state.range(0)));
  DiceRemove& overlay = *mode.ui.picker.removal;
  for (auto _ : state) overlay.RenameButtons();
  state.counters["buttons"] = static_cast<double>(mode.buttons.size());
}
BENCHMARK(BM_RemoveButtonsRenamed)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

// For comparison: each button taking the cameras' conversions on its own.
void BM_RemoveButtonsEachOnItsOwn(benchmark::State& state) {
  RemovalMode mode(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (DiceRemoveButton* button : mode.buttons) button->UpdatePos();
  }
  state.counters["buttons"] = static_cast<double>(mode.buttons.size());
}
BENCHMARK(BM_RemoveButtonsEachOnItsOwn)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
