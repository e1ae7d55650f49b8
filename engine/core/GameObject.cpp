/*
 * Turns changes of an object's activity into scene callbacks and delivers named messages to
 * components. SetActive compares activity along the whole parent chain before and after the
 * change, then Activate or Deactivate handles this object's components first and its children
 * after. Callbacks may change the tree during these walks, so components are reached by index,
 * child lists are copied and message receivers are held as Ref.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), scene_(scene), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const Transform* current = &transform_; current; current = current->parent()) {
    if (!current->gameObject().activeSelf_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Must be read before the flag changes. Under an inactive parent both readings are false, so no
  // callback runs.
  bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  OnHierarchyActivityChanged(wasActive);
}

void GameObject::OnHierarchyActivityChanged(bool wasActive) {
  bool nowActive = activeInHierarchy();
  if (nowActive == wasActive) return;
  if (nowActive) {
    Activate();
  } else {
    Deactivate();
  }
}

void GameObject::Activate() {
  // Callbacks may add or remove components; walk by index over what is there now.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    // An earlier callback may have switched this object off, and the remaining components must
    // then not be woken.
    if (!activeInHierarchy()) return;
    scene_.Wake(*components_[i]);
  }
  std::vector<Transform*> children = transform_.children();
  for (Transform* child : children) {
    // A child that is itself switched off stays off together with its subtree.
    if (child->gameObject().activeSelf_ && activeInHierarchy()) child->gameObject().Activate();
  }
}

void GameObject::Deactivate() {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& component = *components_[i];
    scene_.tasks().StopAll(component);
    scene_.Disable(component);
  }
  std::vector<Transform*> children = transform_.children();
  for (Transform* child : children) {
    if (child->gameObject().activeSelf_) child->gameObject().Deactivate();
  }
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  Component* attached = component.get();
  // Set before Wake, since callbacks may use scene() or transform(). On an inactive object the
  // component waits for Activate.
  attached->gameObject_ = this;
  components_.push_back(std::move(component));
  if (activeInHierarchy()) scene_.Wake(*attached);
  return attached;
}

void GameObject::RemoveComponent(Component& component) {
  auto found = std::find_if(components_.begin(), components_.end(),
                            [&](const std::unique_ptr<Component>& owned) { return owned.get() == &component; });
  // The vector owns the component, so erasing destroys it and the reference is dead afterwards;
  // one that is not found is ignored.
  if (found != components_.end()) components_.erase(found);
}

void GameObject::Deliver(std::string_view method, const std::any* argument) const {
  if (!activeInHierarchy()) return;
  // Receivers are chosen before any handler runs: a component added by a handler is not called,
  // and one whose Ref has become null is skipped.
  std::vector<Ref<Component>> receivers;
  for (const auto& component : components_) {
    if (component->messages().Find(method)) receivers.emplace_back(component.get());
  }
  for (const Ref<Component>& receiver : receivers) {
    Component* component = receiver.get();
    if (!component) continue;
    if (const MessageTable::Handler* handler = component->messages().Find(method)) (*handler)(*component, argument);
  }
}

void GameObject::Broadcast(std::string_view method, const std::any* argument) const {
  if (!activeInHierarchy()) return;
  // This object's handlers run before the child list is read, so children they add are reached
  // too.
  Deliver(method, argument);
  std::vector<Ref<GameObject>> children;
  for (const Transform* child : transform_.children()) children.emplace_back(&child->gameObject());
  for (const Ref<GameObject>& child : children) {
    // The child checks its own activity, so an inactive branch is skipped whole.
    if (GameObject* object = child.get()) object->Broadcast(method, argument);
  }
}

}  // namespace engine
