#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/TableScreen.h"
#include "dice/DiceTitle.h"
#include "dice/ui/OrinUIRoot.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/device/Screen.h"
#include "engine/host/FrameLoop.h"
#include "engine/ui/WidgetAnchor.h"
#include "engine/ui/WidgetDrawer.h"
#include "engine/ui/LabelWidget.h"

namespace {

// The table's main screen, built as the program builds it, run for a few frames so that
// the dice set and its title are in place.
struct MainScreen {
  engine::Scene scene{5};
  TableScreenParts parts;
  TableUiParts& ui = parts.ui;

  MainScreen() {
    engine::Screen::SetSize(1080, 1920);
    auto data = std::filesystem::temp_directory_path() / "dice-bench-ui";
    std::filesystem::create_directories(data);
    engine::Application::SetPersistentDataPath(data);
    parts = BuildTableScreen(scene);
    for (int i = 0; i < 10; ++i) engine::FrameLoop::Step(scene, 1.0f / 60.0f);
  }

  // What the UI does in one frame: root scale, anchors, the title check, and the
  // gathering and batching of every widget (the GL submission itself needs a context).
  void UiFrame() {
    for (auto* root : scene.FindObjectsOfType<OrinUIRoot>()) root->UpdateScale();
    for (auto* anchor : scene.FindObjectsOfType<engine::WidgetAnchor>()) anchor->Reposition();
    engine::WidgetDrawer::Draw(*ui.uiCamera, ~0u);
  }
};

void BM_MainScreenUiFrame(benchmark::State& state) {
  MainScreen screen;
  for (auto _ : state) screen.UiFrame();
}
BENCHMARK(BM_MainScreenUiFrame)->Unit(benchmark::kMicrosecond);

// The worst ordinary frame: the total label shows a new number and is laid out again.
void BM_MainScreenUiFrameWithNewTotal(benchmark::State& state) {
  MainScreen screen;
  int total = 0;
  for (auto _ : state) {
    screen.ui.totalLabel->SetText(std::to_string(total++ % 120));
    screen.UiFrame();
  }
}
BENCHMARK(BM_MainScreenUiFrameWithNewTotal)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
