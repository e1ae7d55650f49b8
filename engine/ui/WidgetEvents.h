#pragma once

#include "engine/core/SceneSystem.h"

namespace engine {

class Scene;

// Hands each frame's pointer events to the scene's UI before any component updates, so
// buttons react in the frame the finger moved.
class WidgetEvents : public SceneSystem {
 public:
  // Adds the system to the scene once and returns it.
  static WidgetEvents& Install(Scene& scene);
  void OnPreUpdate(Scene& scene) override;
};

}  // namespace engine
