/*
 * Owns the game objects and drives component callbacks through the phases of a frame. Wake gives a
 * component its Awake and OnEnable and lists it for RunStarts, after which the Run methods reach
 * it for as long as it is live. Destroy only queues a target and EndFrame carries that out, while
 * DestroyImmediate acts at once. Callbacks may add or remove components in the middle of a pass,
 * so the passes go by index and removal leaves null entries instead of shifting the lists.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {
namespace {
Scene* currentScene = nullptr;
}  // namespace

Scene::Scene(std::uint32_t seed) : random_(seed), tasks_(time_), timers_(time_) { currentScene = this; }

Scene::~Scene() {
  closing_ = true;
  tasks_.StopEverything();
  while (!roots_.empty()) DestroyObjectNow(roots_.back()->gameObject());
  // Systems go after the objects, so they still exist while OnDisable and OnDestroy run.
  systems_.clear();
  // Another scene may have become current since, and it must stay so.
  if (currentScene == this) currentScene = nullptr;
}

Scene* Scene::current() { return currentScene; }
void Scene::MakeCurrent() { currentScene = this; }

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& created = *object;
  // Remembers the slot in objects_ so that destruction needs no search.
  created.storageIndex_ = objects_.size();
  objects_.push_back(std::move(object));
  roots_.push_back(&created.transform());
  if (parent) created.transform().SetParent(parent, false);
  return created;
}

GameObject* Scene::Find(std::string_view pathOrName) const {
  if (pathOrName.empty()) return nullptr;
  if (pathOrName.find('/') != std::string_view::npos) {
    // A leading slash is optional. "/Table/Dice/Face" looks for a root named Table and passes
    // "Dice/Face" to its transform.
    std::string_view path = pathOrName.front() == '/' ? pathOrName.substr(1) : pathOrName;
    std::size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (Transform* root : roots_) {
      if (root->gameObject().name != rootName) continue;
      Transform* found = slash == std::string_view::npos ? root : root->Find(path.substr(slash + 1));
      // Roots may share a name, so a missing or inactive match moves on to the next root.
      if (found && found->gameObject().activeInHierarchy()) return &found->gameObject();
    }
    return nullptr;
  }
  GameObject* found = nullptr;
  VisitActive([&](GameObject& object) {
    if (object.name == pathOrName) found = &object;
    return found == nullptr;
  });
  return found;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  VisitActive([&](GameObject& object) {
    if (object.tag == tag) found.push_back(&object);
    return true;
  });
  return found;
}

GameObject& Scene::Instantiate(const Template& source, Transform* parent) {
  // Lives until the function returns, so it spans both the build and the parenting.
  AwakeBatch batch(*this);
  GameObject& copy = source.build(*this);
  if (parent) copy.transform().SetParent(parent, false);
  return copy;
}

// Moves a transform between lists so that it is either in its parent's children_ or in roots_, not
// both.
void Scene::Reparent(Transform& child, Transform* newParent) {
  if (child.parent_) {
    child.DetachFromParent();
  } else {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), &child), roots_.end());
  }
  if (newParent) {
    child.parent_ = newParent;
    newParent->children_.push_back(&child);
  } else {
    roots_.push_back(&child);
  }
}

// Awake once, then OnEnable whenever the component is enabled on an active object.
void Scene::Wake(Component& component) {
  if (component.destroying_) return;
  if (!component.awoken_) {
    if (awakeSuspended_ > 0) {
      // A component may be woken repeatedly during a batch but must be queued once.
      if (std::find(awakeQueue_.begin(), awakeQueue_.end(), &component) == awakeQueue_.end()) {
        awakeQueue_.push_back(&component);
      }
      return;
    }
    // Set before the callback, so a nested Wake can't run Awake again.
    component.awoken_ = true;
    component.updateSlot_ = components_.size();
    components_.push_back(&component);
    pendingStart_.push_back(&component);
    component.Awake();
  }
  // Checked after Awake, which may itself have disabled the component or requested its
  // destruction.
  if (component.enabled_ && !component.live_ && !component.destroying_ && component.gameObject().activeInHierarchy()) {
    component.live_ = true;
    component.OnEnable();
  }
}

void Scene::Disable(Component& component) {
  if (!component.live_) return;
  // Cleared first, so a Disable made from within OnDisable returns at once.
  component.live_ = false;
  component.OnDisable();
}

void Scene::CloseAwakeBatch() {
  // Batches nest, and only the outermost one flushes the queue.
  if (--awakeSuspended_ > 0) return;
  // Components queued by callbacks of this flush are woken by the same loop.
  for (std::size_t i = 0; i < awakeQueue_.size(); ++i) {
    Component* component = awakeQueue_[i];
    // Entries are null where Unregister removed a component that was destroyed while waiting.
    if (component && component->gameObject().activeInHierarchy()) Wake(*component);
  }
  awakeQueue_.clear();
}

void Scene::Destroy(GameObject* object) {
  if (!object || object->destroying_) return;
  // The flag drops repeated requests; the object itself stays usable until EndFrame.
  object->destroying_ = true;
  destroyObjects_.emplace_back(object, object->life());
}

void Scene::Destroy(Component* component) {
  if (!component || component->destroying_) return;
  component->destroying_ = true;
  destroyComponents_.emplace_back(component, component->life());
}

void Scene::DestroyImmediate(GameObject* object) {
  if (object) DestroyObjectNow(*object);
}

void Scene::DestroyImmediate(Component* component) {
  if (component) DestroyComponentNow(*component);
}

void Scene::DestroyObjectNow(GameObject& object) {
  object.destroying_ = true;
  while (!object.transform_.children_.empty()) DestroyObjectNow(object.transform_.children_.back()->gameObject());
  // Disables all components before destroying the first, so each OnDisable still finds its
  // siblings.
  for (std::size_t i = 0; i < object.components_.size(); ++i) Disable(*object.components_[i]);
  while (!object.components_.empty()) DestroyComponentNow(*object.components_.back());
  if (object.transform_.parent_) {
    object.transform_.DetachFromParent();
  } else {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), &object.transform_), roots_.end());
  }
  object.MarkDestroyed();
  std::size_t slot = object.storageIndex_;
  // Takes ownership out of the list first, so the object outlives the slot changes and is freed on
  // return.
  std::unique_ptr<GameObject> owned = std::move(objects_[slot]);
  if (slot + 1 != objects_.size()) {
    // Fills the gap with the last object: removing slot 1 of 5 moves slot 4 there and updates its
    // index. Order in objects_ is therefore not kept.
    objects_[slot] = std::move(objects_.back());
    objects_[slot]->storageIndex_ = slot;
  }
  objects_.pop_back();
}

void Scene::DestroyComponentNow(Component& component) {
  component.destroying_ = true;
  Disable(component);
  tasks_.StopAll(component);
  timers_.CancelAll(component);
  bool wasAwake = component.awoken_;
  Unregister(component);
  // OnDestroy is paired with Awake, so a component that never woke doesn't get it.
  if (wasAwake) component.OnDestroy();
  component.MarkDestroyed();
  component.gameObject().RemoveComponent(component);
}

void Scene::Unregister(Component& component) {
  if (component.awoken_) {
    // Nulling the slot keeps the other indexes valid for a pass that is still running.
    components_[component.updateSlot_] = nullptr;
    componentsHaveGaps_ = true;
    std::replace(pendingStart_.begin(), pendingStart_.end(), &component, static_cast<Component*>(nullptr));
  }
  std::replace(awakeQueue_.begin(), awakeQueue_.end(), &component, static_cast<Component*>(nullptr));
}

void Scene::RunPreUpdate() {
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnPreUpdate(*this);
}

void Scene::RunFixedStep(float step) {
  // The count is fixed up front, so components added by a callback wait for the next pass.
  std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = components_[i];
    if (component && component->live_ && component->started_) component->FixedUpdate();
  }
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFixedStep(*this, step);
}

void Scene::RunStarts() {
  // Start runs once, before the first FixedUpdate or Update, for components enabled by now.
  std::size_t pending = pendingStart_.size();
  for (std::size_t i = 0; i < pending; ++i) {
    Component* component = pendingStart_[i];
    // A component that isn't live stays in the list and gets its Start in a later pass once
    // enabled.
    if (component && component->live_ && !component->started_) {
      // Both marks are made before Start, since Start may append to pendingStart_ or end up here
      // again.
      component->started_ = true;
      pendingStart_[i] = nullptr;
      component->Start();
    }
  }
  std::erase(pendingStart_, nullptr);
}

void Scene::RunUpdate() {
  // Starts come first, so a component can get Start and its first Update in the same pass.
  RunStarts();
  std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = components_[i];
    if (component && component->live_ && component->started_) component->Update();
  }
}

void Scene::RunLateUpdate() {
  std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = components_[i];
    if (component && component->live_ && component->started_) component->LateUpdate();
  }
}

void Scene::RunRender() {
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnRender(*this);
}

void Scene::EndFrame() {
  // Callbacks of a destroyed object may destroy more; the loops take those too.
  for (std::size_t i = 0; i < destroyComponents_.size(); ++i) {
    // Copies the entry, because destroying may append to the vector and move its storage.
    auto [component, life] = destroyComponents_[i];
    // The target may already be gone, for instance through DestroyImmediate or along with its
    // object; the expired token shows that without touching the pointer.
    if (!life.expired()) DestroyComponentNow(*component);
  }
  destroyComponents_.clear();
  for (std::size_t i = 0; i < destroyObjects_.size(); ++i) {
    auto [object, life] = destroyObjects_[i];
    if (!life.expired()) DestroyObjectNow(*object);
  }
  destroyObjects_.clear();
  // Compacting changes slots, so it waits until the destruction loops are done.
  if (componentsHaveGaps_) CompactComponents();
}

void Scene::CompactComponents() {
  std::erase(components_, nullptr);
  // Slots must match the new positions, or Unregister would clear another component's entry.
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->updateSlot_ = i;
  componentsHaveGaps_ = false;
}

void Scene::Quit() {
  // Makes repeated calls harmless, including one from OnApplicationQuit.
  if (quit_) return;
  quit_ = true;
  // Collects weak references first, since a callback may change components_ or destroy a receiver
  // that is still to be called.
  std::vector<Ref<Component>> receivers;
  for (Component* component : components_) {
    if (component && component->gameObject().activeInHierarchy()) receivers.emplace_back(component);
  }
  for (const Ref<Component>& receiver : receivers) {
    if (Component* component = receiver.get()) component->OnApplicationQuit();
  }
}

}  // namespace engine
