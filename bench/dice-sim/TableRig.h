#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "app/TableScreen.h"
#include "catalog/DiceResourceData.h"
#include "engine/core/Scene.h"

// The table scene as the program builds it (physics, camera, screen layout and controls) on
// a screen of the given size, run headless at a fixed 60 frames per second, with its own
// throw-away data folder and a given dice set standing on the table at start.
//
// PhysicsOnly builds the same table for comparison with nothing but the dice's physics: the
// arena fitted to the same dice and screen, but no barriers, no trails, the screen's widgets
// off, and the dice read no faces (their Die components are switched off once built); the
// controller still holds and throws them.
class TableRig {
 public:
  static constexpr float kFrameDelta = 1.0f / 60.0f;
  static constexpr int kDefaultScreenWidth = 540;
  static constexpr int kDefaultScreenHeight = 960;

  enum class Scope { Program, PhysicsOnly };

  TableRig(std::uint32_t seed, const std::vector<DiceResourceData>& set, const TableSceneOptions& options = {},
           int screenWidth = kDefaultScreenWidth, int screenHeight = kDefaultScreenHeight,
           Scope scope = Scope::Program);
  ~TableRig();
  TableRig(const TableRig&) = delete;
  TableRig& operator=(const TableRig&) = delete;

  engine::Scene& scene() { return *scene_; }
  DiceMain& main() { return *parts_.table.main; }
  const TableSceneParts& parts() const { return parts_.table; }
  const TableScreenParts& screenParts() const { return parts_; }
  const TableSceneOptions& options() const { return options_; }

  void Step();
  // Waits for the dice set standing at start to be built and thrown.
  void WaitForSet();
  // Steps until the condition holds (checked after each frame); false after maxSeconds.
  bool RunUntil(const std::function<bool()>& condition, float maxSeconds);
  float now() { return scene_->time().time(); }

 private:
  std::filesystem::path dataDir_;
  TableSceneOptions options_;
  std::unique_ptr<engine::Scene> scene_;
  TableScreenParts parts_;
  Scope scope_;
};
