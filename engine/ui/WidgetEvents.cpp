/*
 * Ties the UI's event system to a scene's update; Install keeps it to one instance, as two would
 * deliver each event twice.
 */
#include "engine/ui/WidgetEvents.h"

#include <memory>

#include "engine/core/Scene.h"
#include "engine/ui/WidgetCamera.h"

namespace engine {

WidgetEvents& WidgetEvents::Install(Scene& scene) {
  if (WidgetEvents* existing = scene.GetSystem<WidgetEvents>()) return *existing;
  return scene.AddSystem(std::make_unique<WidgetEvents>());
}

void WidgetEvents::OnPreUpdate(Scene& scene) { WidgetCamera::ProcessInput(scene); }

}  // namespace engine
