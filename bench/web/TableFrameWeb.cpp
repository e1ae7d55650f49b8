// The table frame benchmark of bench/dice (TableFrameBench.cpp) built for the page: the same
// headless rig, seed, hold-and-throw cycle and frame count, timed with the browser's clock,
// for the table as it ships and for its physics alone, 100 d6 (the most the table holds).
// One run; it prints one line, which bench/web/bench-web.mjs reads in headless Chromium.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <vector>

#include "TableRig.h"
#include "dice/DiceMain.h"
#include "engine/core/GameObject.h"

namespace {

constexpr int kHoldFrames = 30;
constexpr int kFlightFrames = 45;
constexpr int kFrames = 1500;

double MeanFrameMs(int count, TableRig::Scope scope) {
  DiceResourceData die(DiceResourceData::TYPE::d6, DiceResourceData::MAT_TYPE::normal, DiceResourceData::COLOR::white,
                       DiceResourceData::FONT_TYPE::number);
  TableRig rig(11, std::vector<DiceResourceData>(static_cast<std::size_t>(count), die), {},
               TableRig::kDefaultScreenWidth, TableRig::kDefaultScreenHeight, scope);
  rig.WaitForSet();
  double total = 0.0;
  for (int frame = 0; frame < kFrames; ++frame) {
    int phase = frame % (kHoldFrames + kFlightFrames);
    if (phase == 0) rig.main().gameObject().SendMessage("OnPushRollBtn");
    if (phase == kHoldFrames) rig.main().gameObject().SendMessage("OnReleaseRollBtn");
    auto start = std::chrono::steady_clock::now();
    rig.Step();
    total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  return total / kFrames;
}

}  // namespace

int main() {
  constexpr int kDice = 100;
  double table = MeanFrameMs(kDice, TableRig::Scope::Program);
  double physics = MeanFrameMs(kDice, TableRig::Scope::PhysicsOnly);
  std::printf("table frame wasm, %d d6: table_ms=%.4f physics_ms=%.4f ratio=%.3f\n", kDice, table, physics,
              table / physics);
  std::printf("table frame wasm: done\n");
  return 0;
}
