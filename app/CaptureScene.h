#pragma once

#include "app/DicePrefabs.h"

class DiceCapture;
namespace engine {
class Camera;
class Scene;
}  // namespace engine

struct CaptureSceneParts {
  DiceCapture* capture = nullptr;
  engine::Camera* camera = nullptr;
};

// The icon capture tool's scene: the die models as the table builds them, the tool at the
// origin, an orthographic camera looking along +z at it over a transparent background, and
// a key light from the viewer's upper left. Each picture is the screen's size.
CaptureSceneParts BuildCaptureScene(engine::Scene& scene, const DicePrefabOptions& dice = {});
