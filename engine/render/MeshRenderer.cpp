/*
 * Computes world-space boxes from a mesh's local bounds and gathers the renderers that take part
 * in a frame.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

Bounds MeshRenderer::worldBounds() const {
  if (!mesh) return Bounds(transform().position(), Vector3::zero());
  Matrix4x4 toWorld = transform().localToWorldMatrix();
  Vector3 low = mesh->bounds.min();
  Vector3 high = mesh->bounds.max();
  Bounds result(toWorld.MultiplyPoint3x4(low), Vector3::zero());
  for (int corner = 1; corner < 8; ++corner) {
    // Each bit of the corner number picks low or high on one axis: 5 is binary 101, so high x, low
    // y, high z. Corner 0 already seeded the box.
    Vector3 local((corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y, (corner & 4) ? high.z : low.z);
    result.Encapsulate(toWorld.MultiplyPoint3x4(local));
  }
  return result;
}

std::vector<MeshRenderer*> MeshRenderer::All(Scene& scene) {
  auto renderers = scene.FindObjectsOfType<MeshRenderer>();
  std::erase_if(renderers, [](const MeshRenderer* renderer) { return !renderer->isActiveAndEnabled(); });
  return renderers;
}

}  // namespace engine
