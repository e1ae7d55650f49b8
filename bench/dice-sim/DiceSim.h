#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/TableScene.h"
#include "catalog/DiceResourceData.h"

// Rolls a dice set on the real table N times through the roll button's path (press, hold
// for a drawn time, release, wait for the result), by flicking every die, as the shake and
// camera triggers do (press and release in one frame), or by taking the set off the table and
// adding it again as new dice (each thrown as it lands), and gathers
// face counts, the pairs of each die's face and its next face, settle times, stuck rolls,
// escaped dice and dice read as no face.
class DiceSim {
 public:
  struct Settings {
    std::vector<DiceResourceData> set;
    int rolls = 1000;
    std::uint32_t seed = 1;
    enum class Trigger { Button, Flick, Sensor, Add };
    Trigger trigger = Trigger::Button;
    float stuckSeconds = 30.0f;
    TableSceneOptions table;
    int screenWidth = 540;
    int screenHeight = 960;
    bool verbose = false;  // describe every stuck roll and escaped die on standard error
    // Seconds to keep watching the dice after each result; a die that then shows another
    // face counts as `changed` (the result showed a die that was not at rest).
    float watchSeconds = 0.0f;
  };
  struct Report {
    // Face counts per kind name ("d6", "d10x10"), index 0 for face 1.
    std::map<std::string, std::vector<std::int64_t>> faces;
    // Per kind name, pairs[from][to]: the rolls of one die that showed face to + 1 after face
    // from + 1 (its face at the result before, or where it came to rest when the set was built).
    std::map<std::string, std::vector<std::vector<std::int64_t>>> pairs;
    // The faces of every finished roll, in table order (0 for a die that read none).
    std::vector<std::vector<int>> sequence;
    std::vector<float> settleSeconds;  // release to result, per finished roll
    std::vector<float> travel;         // horizontal distance from release to rest, per die
    float arenaWidth = 0.0f;           // the floor between the walls at the end (x, z)
    float arenaDepth = 0.0f;
    int stuck = 0;
    int escaped = 0;  // dice the table found outside the arena and put back
    int unread = 0;  // dice that read no face in the frame their roll's result was shown
    // Dice at a result whose face is not the one nearest to up by their rotation.
    int misread = 0;
    // Dice counted at a result while leaning more than 15 degrees off the face they read
    // (no knock could lay them flat), and their greatest lean.
    int leaning = 0;
    float greatestLean = 0.0f;
    std::int64_t counted = 0;  // dice counted at results
    int changed = 0;  // dice that showed another face watchSeconds after the result
    int rolls = 0;
    double cpuSeconds = 0.0;
  };

  static Report Run(const Settings& settings);
  static std::string KindName(const DiceResourceData& data);
};
