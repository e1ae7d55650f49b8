#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/Template.h"
#include "engine/core/TimerScheduler.h"
#include "engine/core/Time.h"

namespace engine {

// One loaded scene: it owns its objects, clocks, random generator, tasks, timers and
// systems, and runs the phases of a frame when the frame loop asks.
class Scene {
 public:
  explicit Scene(std::uint32_t seed = 1);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene most recently created or made current; null when none is alive.
  static Scene* current();
  void MakeCurrent();
  // True while the scene destroys its objects on the way out: nothing new should be built.
  bool isClosing() const { return closing_; }

  GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
  // An active object by path from a root ("Root/Child") or, without '/', by name anywhere.
  GameObject* Find(std::string_view pathOrName) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType() const;
  template <class T>
  std::vector<T*> FindObjectsOfType() const;

  // A fresh copy of the template, attached under parent; its components wake together.
  GameObject& Instantiate(const Template& source, Transform* parent = nullptr);

  // Destroys at the end of the frame; the object or component is gone for every later query.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  void DestroyImmediate(GameObject* object);
  void DestroyImmediate(Component* component);

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  TaskScheduler& tasks() { return tasks_; }
  TimerScheduler& timers() { return timers_; }

  template <class T>
  T& AddSystem(std::unique_ptr<T> system);
  template <class T>
  T* GetSystem() const;

  const std::vector<Transform*>& rootTransforms() const { return roots_; }
  std::vector<Transform*>& mutableRootTransforms() { return roots_; }
  std::size_t objectCount() const { return objects_.size(); }

  // While a batch is open, creation callbacks wait; they run, in order, when the last
  // batch closes. Scene builders and Instantiate use it so that a tree wakes up whole.
  class AwakeBatch {
   public:
    explicit AwakeBatch(Scene& scene) : scene_(scene) { ++scene_.awakeSuspended_; }
    ~AwakeBatch() { scene_.CloseAwakeBatch(); }
    AwakeBatch(const AwakeBatch&) = delete;
    AwakeBatch& operator=(const AwakeBatch&) = delete;

   private:
    Scene& scene_;
  };

  // The phases of one frame, in the order the frame loop runs them.
  void RunPreUpdate();
  void RunStarts();
  void RunFixedStep(float step);
  void RunUpdate();
  void RunTimers() { timers_.RunDue(); }
  void RunTasks() { tasks_.ResumeReady(); }
  void RunLateUpdate();
  void RunRender();
  void EndFrame();
  // Application quit: OnApplicationQuit on every awake component of an active object, once.
  void Quit();
  bool hasQuit() const { return quit_; }

 private:
  friend class GameObject;
  friend class Transform;
  friend class Component;

  void Reparent(Transform& child, Transform* newParent);
  void Wake(Component& component);
  void Disable(Component& component);
  void CloseAwakeBatch();
  void DestroyObjectNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void Unregister(Component& component);
  void CompactComponents();
  template <class Visit>
  void VisitActive(Visit&& visit) const;

  Time time_;
  Random random_;
  TaskScheduler tasks_;
  TimerScheduler timers_;
  std::vector<std::unique_ptr<SceneSystem>> systems_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Transform*> roots_;
  bool closing_ = false;
  std::vector<Component*> components_;    // awake components, in wake order
  std::vector<Component*> pendingStart_;  // awake components whose Start has not run
  std::vector<Component*> awakeQueue_;
  std::vector<std::pair<GameObject*, std::weak_ptr<void>>> destroyObjects_;
  std::vector<std::pair<Component*, std::weak_ptr<void>>> destroyComponents_;
  int awakeSuspended_ = 0;
  bool componentsHaveGaps_ = false;
  bool quit_ = false;
};

template <class Visit>
void Scene::VisitActive(Visit&& visit) const {
  std::vector<const Transform*> stack(roots_.rbegin(), roots_.rend());
  while (!stack.empty()) {
    const Transform* current = stack.back();
    stack.pop_back();
    if (!current->gameObject().activeSelf()) continue;
    if (!visit(current->gameObject())) return;
    for (auto child = current->children().rbegin(); child != current->children().rend(); ++child) {
      stack.push_back(*child);
    }
  }
}

template <class T>
T* Scene::FindObjectOfType() const {
  T* found = nullptr;
  VisitActive([&](GameObject& object) {
    found = object.GetComponent<T>();
    return found == nullptr;
  });
  return found;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType() const {
  std::vector<T*> found;
  VisitActive([&](GameObject& object) {
    for (T* match : object.GetComponents<T>()) found.push_back(match);
    return true;
  });
  return found;
}

template <class T>
T& Scene::AddSystem(std::unique_ptr<T> system) {
  T& added = *system;
  systems_.push_back(std::move(system));
  return added;
}

template <class T>
T* Scene::GetSystem() const {
  for (const auto& system : systems_) {
    if (auto* match = dynamic_cast<T*>(system.get())) return match;
  }
  return nullptr;
}

}  // namespace engine
