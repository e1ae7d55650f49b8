#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "app/TableScene.h"
#include "catalog/DiceResourceData.h"
#include "engine/core/Scene.h"

// The real table scene run headless at a fixed 60 frames per second, with its own
// throw-away data folder and a given dice set standing on the table at start.
class TableRig {
 public:
  static constexpr float kFrameDelta = 1.0f / 60.0f;

  TableRig(std::uint32_t seed, const std::vector<DiceResourceData>& set, const TableSceneOptions& options = {});
  ~TableRig();
  TableRig(const TableRig&) = delete;
  TableRig& operator=(const TableRig&) = delete;

  engine::Scene& scene() { return *scene_; }
  DiceMain& main() { return *parts_.main; }
  const TableSceneParts& parts() const { return parts_; }
  const TableSceneOptions& options() const { return options_; }

  void Step();
  // Steps until the condition holds (checked after each frame); false after maxSeconds.
  bool RunUntil(const std::function<bool()>& condition, float maxSeconds);
  float now() { return scene_->time().time(); }
  // A die is outside the arena's box (or under the floor).
  bool AnyDieOutside() const;

 private:
  std::filesystem::path dataDir_;
  TableSceneOptions options_;
  std::unique_ptr<engine::Scene> scene_;
  TableSceneParts parts_;
};
