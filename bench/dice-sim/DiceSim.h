#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/TableScene.h"
#include "catalog/DiceResourceData.h"

// Rolls a dice set on the real table N times through the roll button's path (press, hold
// for a drawn time, release, wait for the result) or by flicking every die, and gathers
// face counts, settle times, stuck rolls and escaped dice.
class DiceSim {
 public:
  struct Settings {
    std::vector<DiceResourceData> set;
    int rolls = 1000;
    std::uint32_t seed = 1;
    bool flick = false;
    float stuckSeconds = 30.0f;
    TableSceneOptions table;
    bool verbose = false;  // describe every stuck roll and escaped die on standard error
  };
  struct Report {
    // Face counts per kind name ("d6", "d10x10"), index 0 for face 1.
    std::map<std::string, std::vector<std::int64_t>> faces;
    std::vector<float> settleSeconds;  // release to result, per finished roll
    int stuck = 0;
    int escaped = 0;
    int rolls = 0;
    double cpuSeconds = 0.0;
  };

  static Report Run(const Settings& settings);
  static std::string KindName(const DiceResourceData& data);
};
