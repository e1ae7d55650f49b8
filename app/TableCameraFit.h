#pragma once

#include "app/TableScene.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

// Keeps the table camera looking straight down on the whole arena, walls included, for the
// screen's current shape; refits whenever the screen changes shape.
class TableCameraFit : public engine::Component {
 public:
  static constexpr float kFieldOfView = 40.0f;

  engine::Ref<engine::Camera> camera;
  TableSceneOptions table;

  // Fits the camera now if the screen's shape changed since the last fit.
  void Refresh();

 protected:
  void Update() override;

 private:
  float fittedAspect_ = 0.0f;
};
