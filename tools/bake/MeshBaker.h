#pragma once

#include <nlohmann/json.hpp>

#include "tools/bake/DieModel.h"
#include "tools/bake/OutputTree.h"

// Writes Models/<kind>.json: a flat-shaded mesh whose face k maps to cell k of the
// face texture, and the reading direction of every number.
class MeshBaker {
 public:
  static nlohmann::json ToJson(const DieModel& model);
  static void Bake(const DieModel& model, const OutputTree& out);
};
