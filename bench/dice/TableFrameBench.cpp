// One frame of the dice table (physics and controller, headless) with many dice in flight:
// the dice are held (floating and spinning) and thrown in turn, so every frame has them
// moving. Reports the mean frame time and the worst frame. DICE_BENCH_STEP_HZ and
// DICE_BENCH_ITERATIONS override the physics step rate and solver iterations for comparisons.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "TableRig.h"
#include "catalog/DiceResourceData.h"
#include "dice/DiceMain.h"
#include "engine/core/GameObject.h"

namespace {

constexpr int kHoldFrames = 30;
constexpr int kFlightFrames = 45;

std::vector<DiceResourceData> Dice(int count, DiceResourceData::TYPE type) {
  DiceResourceData die(type, DiceResourceData::MAT_TYPE::normal, DiceResourceData::COLOR::white,
                       DiceResourceData::FONT_TYPE::number);
  return std::vector<DiceResourceData>(static_cast<std::size_t>(count), die);
}

void BM_TableFrame(benchmark::State& state) {
  int count = static_cast<int>(state.range(0));
  auto type = static_cast<DiceResourceData::TYPE>(state.range(1));
  TableSceneOptions options;
  if (const char* hz = std::getenv("DICE_BENCH_STEP_HZ")) options.fixedTimeStep = 1.0f / std::stof(hz);
  if (const char* iterations = std::getenv("DICE_BENCH_ITERATIONS")) options.solverIterations = std::stoi(iterations);
  TableRig rig(11, Dice(count, type), options);
  rig.RunUntil([&] { return !rig.main().isAddingDice; }, 60.0f);
  double worst = 0.0;
  int frame = 0;
  for (auto _ : state) {
    int phase = frame % (kHoldFrames + kFlightFrames);
    if (phase == 0) rig.main().gameObject().SendMessage("OnPushRollBtn");
    if (phase == kHoldFrames) rig.main().gameObject().SendMessage("OnReleaseRollBtn");
    auto start = std::chrono::steady_clock::now();
    rig.Step();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    worst = std::max(worst, seconds);
    ++frame;
  }
  state.counters["worst_ms"] = worst * 1000.0;
  state.counters["dice"] = count;
  state.SetLabel(std::string(ToString(type)));
}

// Six-sided dice (box colliders), and twenty-sided ones for the cost of convex hulls.
BENCHMARK(BM_TableFrame)
    ->Args({100, static_cast<int>(DiceResourceData::TYPE::d6)})
    ->Args({300, static_cast<int>(DiceResourceData::TYPE::d6)})
    ->Args({100, static_cast<int>(DiceResourceData::TYPE::d20)})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1500);

}  // namespace

BENCHMARK_MAIN();
