#pragma once

#include "engine/core/Component.h"

namespace engine {
class Camera;
}

// The single-camera form of the screen layout: it fits the camera on its own object to
// the allowed aspect range, putting all of a letter box's margin at the top when anchored
// at the bottom.
class OrinCamera2D : public engine::Component {
 public:
  enum class ASPECT { _9x16 = 0, _2x3 = 1, _3x4 = 2 };

  bool isAnchorBottom = true;
  ASPECT defaultAspect = ASPECT::_2x3;
  ASPECT wideAspect = ASPECT::_3x4;
  ASPECT nallowAspect = ASPECT::_9x16;
  int defaultHeight = 960;
  float currentAspectRatio = 0.0f;
  int currentHeight = 0;
  int currentWidth = 0;
  float screenAspectRatio = 0.0f;

  int CurrentHeight() const { return currentHeight; }
  void Reflesh();
  static float CalcAspectRatio(ASPECT aspect);
  float GetRoot2DScale() const;

 protected:
  void Awake() override { Reflesh(); }
  void Update() override;

 private:
  engine::Camera* camera() const;
};
