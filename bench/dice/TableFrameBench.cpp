// One frame of the dice table as it ships (physics, controller, dice, screen; headless, no
// drawing) against the physics alone of the same dice in the same arena, thrown the same
// way: the dice are held (floating and spinning) and thrown in turn, so every frame has
// them moving. Each case runs the two scenes one after the other, five times over, and
// reports the median of their mean frames, the ratio of those medians (table / physics)
// and the table's worst frame in all five: a burst of load on the machine then spoils one
// pair of runs, not the figures. DICE_BENCH_STEP_HZ and DICE_BENCH_ITERATIONS override the
// physics step rate and solver iterations.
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
constexpr int kFrames = 1500;
constexpr int kRepetitions = 5;

std::vector<DiceResourceData> Dice(int count, DiceResourceData::TYPE type) {
  DiceResourceData die(type, DiceResourceData::MAT_TYPE::normal, DiceResourceData::COLOR::white,
                       DiceResourceData::FONT_TYPE::number);
  return std::vector<DiceResourceData>(static_cast<std::size_t>(count), die);
}

struct Frames {
  double mean = 0.0;
  double worst = 0.0;
};

// kFrames frames of hold-and-throw cycles on a rig built with `scope`, in seconds.
Frames Measure(int count, DiceResourceData::TYPE type, TableRig::Scope scope) {
  TableSceneOptions options;
  if (const char* hz = std::getenv("DICE_BENCH_STEP_HZ")) options.fixedTimeStep = 1.0f / std::stof(hz);
  if (const char* iterations = std::getenv("DICE_BENCH_ITERATIONS")) options.solverIterations = std::stoi(iterations);
  TableRig rig(11, Dice(count, type), options, TableRig::kDefaultScreenWidth, TableRig::kDefaultScreenHeight, scope);
  rig.WaitForSet();
  Frames frames;
  double total = 0.0;
  for (int frame = 0; frame < kFrames; ++frame) {
    int phase = frame % (kHoldFrames + kFlightFrames);
    if (phase == 0) rig.main().gameObject().SendMessage("OnPushRollBtn");
    if (phase == kHoldFrames) rig.main().gameObject().SendMessage("OnReleaseRollBtn");
    auto start = std::chrono::steady_clock::now();
    rig.Step();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    frames.worst = std::max(frames.worst, seconds);
    total += seconds;
  }
  frames.mean = total / kFrames;
  return frames;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void BM_TableFrameVsPhysics(benchmark::State& state) {
  int count = static_cast<int>(state.range(0));
  auto type = static_cast<DiceResourceData::TYPE>(state.range(1));
  std::vector<double> table;
  std::vector<double> physics;
  double worst = 0.0;
  for (auto _ : state) {
    for (int run = 0; run < kRepetitions; ++run) {
      Frames shipped = Measure(count, type, TableRig::Scope::Program);
      table.push_back(shipped.mean);
      worst = std::max(worst, shipped.worst);
      physics.push_back(Measure(count, type, TableRig::Scope::PhysicsOnly).mean);
    }
  }
  state.counters["table_ms"] = Median(table) * 1e3;
  state.counters["physics_ms"] = Median(physics) * 1e3;
  state.counters["ratio"] = Median(table) / Median(physics);
  state.counters["worst_ms"] = worst * 1e3;
  state.counters["dice"] = count;
  state.SetLabel(std::string(ToString(type)));
}

// Six-sided dice (box colliders), and twenty-sided ones for the cost of convex hulls.
BENCHMARK(BM_TableFrameVsPhysics)
    ->Args({100, static_cast<int>(DiceResourceData::TYPE::d6)})
    ->Args({300, static_cast<int>(DiceResourceData::TYPE::d6)})
    ->Args({100, static_cast<int>(DiceResourceData::TYPE::d20)})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
