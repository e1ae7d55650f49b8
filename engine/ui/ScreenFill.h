#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;

// Keeps the widget on its object as large as the UI camera's view (the whole virtual
// screen), every frame, so a full-screen panel can carry anchors that move with it.
class ScreenFill : public Component {
 public:
  Ref<Camera> uiCamera;  // the scene's current UI camera when not set

  void Refit();

 protected:
  void Update() override { Refit(); }
};

}  // namespace engine
