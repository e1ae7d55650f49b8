#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;

// A node of the scene tree: a transform, a name, a tag, a layer, an active flag and the
// components attached to it. Objects are created and owned by their scene.
class GameObject : public Lifetime {
 public:
  GameObject(Scene& scene, std::string objectName);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Scene& scene() const { return scene_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool CompareTag(std::string_view otherTag) const { return tag == otherTag; }
  // True from Destroy until the end of the frame, when the object goes away.
  bool IsDestroying() const { return destroying_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the handler of that name on every component of this object; nothing happens on
  // an inactive object or where no component has the handler.
  void SendMessage(std::string_view method) const { Deliver(method, nullptr); }
  void SendMessage(std::string_view method, const std::any& argument) const { Deliver(method, &argument); }
  // The same for this object and every active descendant.
  void BroadcastMessage(std::string_view method) const { Broadcast(method, nullptr); }
  void BroadcastMessage(std::string_view method, const std::any& argument) const { Broadcast(method, &argument); }

 private:
  friend class Scene;
  friend class Transform;
  friend class Component;

  Component* Attach(std::unique_ptr<Component> component);
  void Deliver(std::string_view method, const std::any* argument) const;
  void Broadcast(std::string_view method, const std::any* argument) const;
  // Runs the enable or disable callbacks of this subtree after its activity may have changed.
  void OnHierarchyActivityChanged(bool wasActive);
  void Activate();
  void Deactivate();
  void RemoveComponent(Component& component);
  void MarkDestroyed() { EndLifetime(); }

  template <class T, class Visit>
  static bool VisitSubtree(const GameObject& object, bool includeInactive, Visit&& visit);

  Scene& scene_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool destroying_ = false;
  std::size_t storageIndex_ = 0;
};

}  // namespace engine

#include "engine/core/Component.h"

namespace engine {

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& component : components_) {
    if (auto* match = dynamic_cast<T*>(component.get()); match && !component->IsDestroying()) return match;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> found;
  for (const auto& component : components_) {
    if (auto* match = dynamic_cast<T*>(component.get()); match && !component->IsDestroying()) found.push_back(match);
  }
  return found;
}

template <class T, class Visit>
bool GameObject::VisitSubtree(const GameObject& object, bool includeInactive, Visit&& visit) {
  if (!includeInactive && !object.activeInHierarchy()) return true;
  for (const auto& component : object.components_) {
    if (auto* match = dynamic_cast<T*>(component.get()); match && !component->IsDestroying()) {
      if (!visit(match)) return false;
    }
  }
  for (const Transform* child : object.transform_.children()) {
    if (!VisitSubtree<T>(child->gameObject(), includeInactive, visit)) return false;
  }
  return true;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  VisitSubtree<T>(*this, includeInactive, [&](T* match) {
    found = match;
    return false;
  });
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  VisitSubtree<T>(*this, includeInactive, [&](T* match) {
    found.push_back(match);
    return true;
  });
  return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* current = &transform_; current; current = current->parent()) {
    if (T* match = current->gameObject().GetComponent<T>()) return match;
  }
  return nullptr;
}

}  // namespace engine
