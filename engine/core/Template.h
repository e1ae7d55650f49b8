#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;
class Scene;

// A factory for an object tree with its components (a prefab or a scene part).
// Scene::Instantiate builds a fresh copy and only then runs its creation callbacks, so
// every component of the copy can find its siblings in Awake.
struct Template {
  std::string name;
  std::function<GameObject&(Scene&)> build;

  explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace engine
