/*
 * Picks the key light afresh from the scene on every call, so enabling or disabling one takes
 * effect at once.
 */
#include "engine/render/Light.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

Vector3 Light::direction() const { return transform().forward(); }

Light* Light::main(Scene& scene) {
  for (Light* light : scene.FindObjectsOfType<Light>()) {
    if (light->isActiveAndEnabled()) return light;
  }
  return nullptr;
}

}  // namespace engine
