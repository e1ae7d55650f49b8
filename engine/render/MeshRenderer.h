#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class Scene;

// Draws `mesh` once per material slot with the object's world transform: slot 0 is the
// body, slot 1 the markings of a clear die. An empty slot draws nothing. Every camera
// whose culling mask has the object's layer draws it while the component is enabled and
// its object active.
class MeshRenderer : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
  std::vector<std::shared_ptr<Material>> materials;
  bool castShadows = true;
  bool receiveShadows = true;

  // The mesh bounds moved into world space (an enclosing box).
  Bounds worldBounds() const;

  // Enabled renderers on active objects, in tree order.
  static std::vector<MeshRenderer*> All(Scene& scene);

};

}  // namespace engine
