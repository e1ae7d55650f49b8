// One frame of the dice table as it ships (physics, controller, dice, screen; headless, no
// drawing) against the physics alone of the same dice in the same arena, thrown the same
// way: the dice are held (floating and spinning) and thrown in turn, so every frame has
// them moving. Each case runs the two scenes in turns, five times each; every run of a
// scene does the same work frame for frame, so each frame's time is taken as its median
// over the five runs, and a burst of load on the machine in one run is left out. It
// reports the mean of those frame times for both scenes, their ratio (table / physics) and
// the table's worst frame in any run. DICE_BENCH_STEP_HZ and DICE_BENCH_ITERATIONS override
// the physics step rate and solver iterations.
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

// kFrames frames of hold-and-throw cycles on a rig built with `scope`: each frame's time in
// seconds. The rig is seeded and headless, so every run of a scope does the same work
// frame for frame.
std::vector<double> Measure(int count, DiceResourceData::TYPE type, TableRig::Scope scope) {
  TableSceneOptions options;
  if (const char* hz = std::getenv("DICE_BENCH_STEP_HZ")) options.fixedTimeStep = 1.0f / std::stof(hz);
  if (const char* iterations = std::getenv("DICE_BENCH_ITERATIONS")) options.solverIterations = std::stoi(iterations);
  TableRig rig(11, Dice(count, type), options, TableRig::kDefaultScreenWidth, TableRig::kDefaultScreenHeight, scope);
  rig.WaitForSet();
  std::vector<double> frames;
  frames.reserve(kFrames);
  for (int frame = 0; frame < kFrames; ++frame) {
    int phase = frame % (kHoldFrames + kFlightFrames);
    if (phase == 0) rig.main().gameObject().SendMessage("OnPushRollBtn");
    if (phase == kHoldFrames) rig.main().gameObject().SendMessage("OnReleaseRollBtn");
    auto start = std::chrono::steady_clock::now();
    rig.Step();
    frames.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return frames;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The mean over the frames of each frame's median time in the runs.
double MeanOfFrameMedians(const std::vector<std::vector<double>>& runs) {
  double total = 0.0;
  std::vector<double> times(runs.size());
  for (int frame = 0; frame < kFrames; ++frame) {
    for (std::size_t run = 0; run < runs.size(); ++run) times[run] = runs[run][static_cast<std::size_t>(frame)];
    total += Median(times);
  }
  return total / kFrames;
}

void BM_TableFrameVsPhysics(benchmark::State& state) {
  int count = static_cast<int>(state.range(0));
  auto type = static_cast<DiceResourceData::TYPE>(state.range(1));
  std::vector<std::vector<double>> table;
  std::vector<std::vector<double>> physics;
  for (auto _ : state) {
    for (int run = 0; run < kRepetitions; ++run) {
      // Taken in turns, each first every other run, so a slow stretch of the machine
      // falls on both.
      bool tableFirst = run % 2 == 0;
      if (tableFirst) table.push_back(Measure(count, type, TableRig::Scope::Program));
      physics.push_back(Measure(count, type, TableRig::Scope::PhysicsOnly));
      if (!tableFirst) table.push_back(Measure(count, type, TableRig::Scope::Program));
    }
  }
  double worst = 0.0;
  for (const std::vector<double>& run : table) worst = std::max(worst, *std::max_element(run.begin(), run.end()));
  double tableFrame = MeanOfFrameMedians(table);
  double physicsFrame = MeanOfFrameMedians(physics);
  state.counters["table_ms"] = tableFrame * 1e3;
  state.counters["physics_ms"] = physicsFrame * 1e3;
  state.counters["ratio"] = tableFrame / physicsFrame;
  state.counters["worst_ms"] = worst * 1e3;
  state.counters["dice"] = count;
  state.SetLabel(std::string(ToString(type)));
}

// Six-sided dice (box colliders), and twenty-sided ones for the cost of convex hulls; 100
// is the most the table holds (a longer stored set is cut to its first 100).
BENCHMARK(BM_TableFrameVsPhysics)
    ->Args({100, static_cast<int>(DiceResourceData::TYPE::d6)})
    ->Args({100, static_cast<int>(DiceResourceData::TYPE::d20)})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
