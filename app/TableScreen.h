#pragma once

#include "app/TableScene.h"
#include "app/TableUi.h"

namespace engine {
class Camera;
class Scene;
}  // namespace engine

// The table as the program ships it: the physics scene, the table camera fitted to the
// screen, the key light, and the table's screen (controls, touch input, arena layout).
// The program, dice-sim and the benchmarks all build it here, so what they measure is
// what a user gets.
struct TableScreenParts {
  TableSceneParts table;
  TableUiParts ui;
  engine::Camera* tableCamera = nullptr;
};

TableScreenParts BuildTableScreen(engine::Scene& scene, const TableSceneOptions& options = {});
