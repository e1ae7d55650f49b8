#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class OrinCameraManager;

// Scales a 2D root so that one virtual unit is the camera manager's share of world units.
class OrinRoot2D : public engine::Component {
 public:
  engine::Ref<OrinCameraManager> cameraManager;

  void UpdateScale();

 protected:
  void Update() override { UpdateScale(); }
};
