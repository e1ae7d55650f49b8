#pragma once

#include "app/BannerLayout.h"
#include "app/TableScene.h"
#include "app/TableUi.h"

class DebugPrintVista;
class DiceTableView;
namespace engine {
class Camera;
class Scene;
}  // namespace engine

// The table as the program ships it: the physics scene, the table camera, the key light,
// the table's screen (controls, touch input, arena layout) and the view that fits arena
// and camera to the dice and to the window between the screen's bands.
// The program, dice-sim and the benchmarks all build it here, so what they measure is
// what a user gets.
struct TableScreenParts {
  TableSceneParts table;
  TableUiParts ui;
  engine::Camera* tableCamera = nullptr;
  DiceTableView* view = nullptr;
  BannerLayoutParts banner;
  DebugPrintVista* debugOverlay = nullptr;
};

TableScreenParts BuildTableScreen(engine::Scene& scene, const TableSceneOptions& options = {});
