#pragma once

#include <memory>
#include <vector>

#include "engine/core/Template.h"
#include "engine/render/Material.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// A die model template with the material sets it can be shown in.
struct DiceResource {
  struct DiceResourceMaterilas {
    std::vector<std::shared_ptr<engine::Material>> materials;
  };

  const engine::Template* prefab = nullptr;
  std::vector<DiceResourceMaterilas> materialsList;

  // A new copy of the template whose renderer shows material set `index`; throws
  // std::out_of_range for an index outside the list and std::runtime_error without a template.
  engine::GameObject& InstacitateDice(engine::Scene& scene, int index) const;
};
