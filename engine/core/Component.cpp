/*
 * Forwards a component's requests to its object and scene, where tasks and timers are kept with
 * the component as their owner. The forwarding calls need gameObject_, which is set when the
 * component is attached, so they cannot be used in a constructor.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }

Scene& Component::scene() const { return gameObject_->scene(); }

const MessageTable& Component::messages() const {
  // One empty table shared by the classes that do not override this, so callers can search without
  // a null check.
  static const MessageTable empty;
  return empty;
}

void Component::SetEnabled(bool enable) {
  if (enabled_ == enable) return;
  enabled_ = enable;
  // Before the component has awoken only the flag is stored, and the scene is not told.
  if (!awoken_) return;
  if (enable) {
    scene().Wake(*this);
  } else {
    scene().Disable(*this);
  }
}

TaskHandle Component::StartTask(Task task) { return scene().tasks().Start(*this, std::move(task)); }
void Component::StopTask(const TaskHandle& handle) { scene().tasks().Stop(handle); }
void Component::StopAllTasks() { scene().tasks().StopAll(*this); }

void Component::Invoke(std::string_view method, float delay) { scene().timers().Invoke(*this, method, delay); }
void Component::InvokeEvery(std::string_view method, float delay, float rate) {
  scene().timers().InvokeEvery(*this, method, delay, rate);
}
void Component::CancelInvoke(std::string_view method) { scene().timers().Cancel(*this, method); }
void Component::CancelInvoke() { scene().timers().CancelAll(*this); }
bool Component::IsInvoking(std::string_view method) const { return scene().timers().IsInvoking(*this, method); }

}  // namespace engine
