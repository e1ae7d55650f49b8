// The result marks with many dice at rest on the table as it ships: every mark follows its
// die each frame, measuring the die's outline on screen again only when the die or the camera
// has moved. Each case measures the
// same resting table with the marks shown and with them switched off (as while another
// screen covers the table), and reports both frames and what the marks add.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "TableRig.h"
#include "catalog/DiceResourceData.h"
#include "dice/DiceMain.h"
#include "dice/DiceResultMark.h"
#include "engine/core/GameObject.h"

namespace {

constexpr int kFrames = 300;

double MeanFrame(TableRig& rig) {
  auto start = std::chrono::steady_clock::now();
  for (int frame = 0; frame < kFrames; ++frame) rig.Step();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kFrames;
}

void BM_ResultMarksAtRest(benchmark::State& state) {
  int count = static_cast<int>(state.range(0));
  DiceResourceData die(DiceResourceData::TYPE::d6, DiceResourceData::MAT_TYPE::normal, DiceResourceData::COLOR::white,
                       DiceResourceData::FONT_TYPE::number);
  TableRig rig(5, std::vector<DiceResourceData>(static_cast<std::size_t>(count), die));
  rig.WaitForSet();
  if (!rig.RunUntil([&] { return rig.main().IsEnd(); }, 60.0f)) state.SkipWithError("the dice never came to rest");
  engine::GameObject& marks = rig.main().resultMark->gameObject();
  double shown = 0.0, hidden = 0.0;
  for (auto _ : state) {
    marks.SetActive(true);
    shown = MeanFrame(rig);
    marks.SetActive(false);
    hidden = MeanFrame(rig);
  }
  state.counters["frame_ms"] = shown * 1e3;
  state.counters["without_marks_ms"] = hidden * 1e3;
  state.counters["marks_ms"] = (shown - hidden) * 1e3;
  state.counters["ratio"] = shown / hidden;
  state.counters["dice"] = count;
}

BENCHMARK(BM_ResultMarksAtRest)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
