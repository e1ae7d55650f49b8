#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "shell/IOrinVirtualScreen.h"

namespace engine {
class Camera;
}

// Works out the virtual 2D screen from the screen's aspect ratio and gives the UI and
// table cameras their viewports, boxing screens outside the allowed aspect range.
class OrinCameraManager : public engine::Component, public IOrinVirtualScreen {
 public:
  enum class ASPECT { _9x16 = 0, _2x3 = 1, _3x4 = 2, _6x16 = 3 };

  std::vector<engine::Ref<engine::Camera>> cameras2D;
  float camera2DOrthographicSize = 1.0f;
  std::vector<engine::Ref<engine::Camera>> cameras3D;
  ASPECT defaultAspect = ASPECT::_2x3;
  ASPECT wideAspect = ASPECT::_3x4;
  ASPECT nallowAspect = ASPECT::_6x16;
  int defaultHeight = 960;
  float currentAspectRatio = 0.0f;
  int currentHeight = 0;
  int currentWidth = 0;
  float screenAspectRatio = 0.0f;

  int DefaultHeight() const { return defaultHeight; }
  int DefaultWidth() const;
  int CurrentHeight() const override { return currentHeight; }
  int CurrentWidth() const override { return currentWidth; }

  void Reflesh();
  void SetRect2D(engine::Rect rect);
  void SetRect3D(engine::Rect rect);
  void SetRects(engine::Rect rect);
  // The ratio (width / height) of an aspect; 1.0 for a value outside the list.
  static float CalcAspectRatio(ASPECT aspect);
  // World units per virtual unit.
  float GetRoot2DScale() const;

 protected:
  void Awake() override { Reflesh(); }
  void Update() override;
};
