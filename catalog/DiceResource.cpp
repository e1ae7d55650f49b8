/*
 * Makes a die object from the model template and gives it one of the material sets.
 */
#include "catalog/DiceResource.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"

engine::GameObject& DiceResource::InstacitateDice(engine::Scene& scene, int index) const {
  // Both checks run before Instantiate, so a rejected call leaves no new object in the scene. With
  // three sets the valid indexes are 0 to 2.
  if (index < 0 || index >= static_cast<int>(materialsList.size())) {
    throw std::out_of_range("material set " + std::to_string(index) + " of " + std::to_string(materialsList.size()));
  }
  if (!prefab || !*prefab) throw std::runtime_error("the die resource has no model template");
  engine::GameObject& instance = scene.Instantiate(*prefab, nullptr);
  if (auto* renderer = instance.GetComponent<engine::MeshRenderer>()) {
    renderer->materials = materialsList[static_cast<std::size_t>(index)].materials;
  }
  return instance;
}
