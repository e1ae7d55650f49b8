#pragma once

#include <string_view>

#include "engine/core/Template.h"
#include "engine/core/Vector3.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Scene helpers the screens share: attach objects and template copies under a parent with
// a clean local transform, empty a parent, and call a handler by name without requiring one.
class OrinToolKit {
 public:
  static void SafeSendMessage(engine::GameObject* target, std::string_view functionName, bool isForceActive);
  static void DestroyChildren(engine::Transform* parent);
  static engine::GameObject* AddChild(engine::Transform* parent, engine::GameObject* go);
  static engine::GameObject* AddChild(engine::Transform* parent, engine::GameObject* go, engine::Vector3 localPosition,
                                      engine::Vector3 localScale);
  static engine::GameObject* AddChildFromTemplate(engine::Transform* parent, const engine::Template& source);
  static engine::GameObject* AddChildFromTemplate(engine::Transform* parent, const engine::Template& source,
                                                  engine::Vector3 localPosition);
  static engine::GameObject* AddChildFromTemplate(engine::Transform* parent, const engine::Template& source,
                                                  engine::Vector3 localPosition, engine::Vector3 localScale);
};
