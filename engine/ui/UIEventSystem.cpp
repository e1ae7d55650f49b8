/*
 * Runs the UI camera's input processing in the scene's pre-update step. Install returns the system
 * already present instead of adding a second.
 */
#include "engine/ui/UIEventSystem.h"

#include <memory>

#include "engine/core/Scene.h"
#include "engine/ui/UICamera.h"

namespace engine {

UIEventSystem& UIEventSystem::Install(Scene& scene) {
  if (UIEventSystem* existing = scene.GetSystem<UIEventSystem>()) return *existing;
  return scene.AddSystem(std::make_unique<UIEventSystem>());
}

void UIEventSystem::OnPreUpdate(Scene& scene) { UICamera::ProcessInput(scene); }

}  // namespace engine
