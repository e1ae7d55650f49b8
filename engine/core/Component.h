#pragma once

#include <string_view>

#include "engine/core/MessageTable.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

// Behaviour attached to a scene object. The scene calls, in this order: Awake (when the
// component is added to an object active in the hierarchy, otherwise when the object first
// becomes active), OnEnable, Start (once, before the first Update), FixedUpdate per physics
// step, Update and LateUpdate per frame, OnDisable, OnDestroy; OnApplicationQuit at quit.
class Component : public Lifetime {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  Scene& scene() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enable);
  bool isActiveAndEnabled() const { return live_; }
  bool IsDestroying() const { return destroying_; }

  // Named messages and timer methods this class answers; see MessageTable.
  static void BindMessages(MessageTable&) {}
  virtual const MessageTable& messages() const;

  TaskHandle StartTask(Task task);
  void StopTask(const TaskHandle& handle);
  void StopAllTasks();

  void Invoke(std::string_view method, float delay);
  void InvokeEvery(std::string_view method, float delay, float rate);
  void CancelInvoke(std::string_view method);
  void CancelInvoke();
  bool IsInvoking(std::string_view method) const;

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}

 private:
  friend class GameObject;
  friend class Scene;
  void MarkDestroyed() { EndLifetime(); }

  GameObject* gameObject_ = nullptr;
  std::size_t updateSlot_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // between OnEnable and OnDisable
  bool started_ = false;
  bool destroying_ = false;
};

}  // namespace engine
