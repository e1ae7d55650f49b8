/*
 * Turns the frame's pointer events into start, held and up callbacks. Update passes the events to
 * ProcessPointer in order, then lets ProcessHeld send at most one held callback. Both build their
 * argument with MakeGesture, which also moves the point the next delta is measured from. The
 * callback list and the switch are static, so registrations don't depend on an instance existing.
 */
#include "engine/gesture/TouchGestures.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SingleInstance.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/WidgetCamera.h"

namespace engine {

namespace {

bool& enabledFlag() {
  static bool enabled = true;
  return enabled;
}

// Handles count up from 1 and are not reused, so a stale handle passed to Remove matches nothing.
int& nextHandle() {
  static int next = 1;
  return next;
}

}  // namespace

std::vector<TouchGestures::Entry>& TouchGestures::entries() {
  static std::vector<Entry> list;
  return list;
}

TouchGestures* TouchGestures::instance() { return SingleInstance<TouchGestures>::Get(); }

bool TouchGestures::IsEnabled() { return enabledFlag(); }

void TouchGestures::SetEnabled(bool enabled) {
  enabledFlag() = enabled;
  if (!enabled) {
    // While the switch is off, ProcessPointer drops events, the finger's lift included. A touch
    // left set here would resume its held callbacks once the switch is on again.
    if (TouchGestures* gestures = instance()) gestures->touching_ = false;
  }
}

int TouchGestures::Add(Event event, Callback callback) {
  int handle = nextHandle()++;
  entries().push_back(Entry{handle, event, std::move(callback)});
  return handle;
}

void TouchGestures::Remove(int handle) {
  std::erase_if(entries(), [handle](const Entry& entry) { return entry.handle == handle; });
}

void TouchGestures::Fire(Event event, const Gesture& gesture) {
  // A callback may register or remove callbacks (a component disabled by it): call only
  // those still registered, each through a copy that outlives its own removal.
  std::vector<int> handles;
  // Handles are gathered before the first call, so a callback added during this round waits for
  // the next one.
  for (const Entry& entry : entries()) {
    if (entry.event == event) handles.push_back(entry.handle);
  }
  for (int handle : handles) {
    auto found = std::find_if(entries().begin(), entries().end(), [handle](const Entry& e) { return e.handle == handle; });
    if (found == entries().end()) continue;
    Callback callback = found->callback;
    callback(gesture);
  }
}

void TouchGestures::Awake() { SingleInstance<TouchGestures>::Claim(this); }

void TouchGestures::OnDestroy() { SingleInstance<TouchGestures>::Release(this); }

GameObject* TouchGestures::Pick(Vector2 screenPoint) const {
  Camera* camera = touchCamera.get();
  PhysicsWorld* world = PhysicsWorld::Of(scene());
  if (!camera || !world) return nullptr;
  Ray ray = camera->ScreenPointToRay(screenPoint);
  RayHit hit;
  if (!world->Raycast(ray.origin, ray.direction, pickDistance, pickableLayers, hit) || !hit.collider) return nullptr;
  return &hit.collider->gameObject();
}

// Moving lastPosition_ makes the delta relative to the last gesture built: from x 100 to x 130
// gives 30, and a second call at 130 gives 0.
Gesture TouchGestures::MakeGesture(Vector2 position) {
  Gesture gesture;
  gesture.pickedObject = picked_.get();
  gesture.position = position;
  gesture.startPosition = startPosition_;
  gesture.deltaPosition = position - lastPosition_;
  gesture.actionTime = scene().time().time() - startTime_;
  lastPosition_ = position;
  return gesture;
}

void TouchGestures::ProcessPointer(const PointerEvent& event) {
  if (!IsEnabled()) return;
  switch (event.phase) {
    case PointerEvent::Phase::Began:
      // A new press replaces the old touch without an up callback, even when the press lands on
      // the UI.
      touching_ = false;
      if (WidgetCamera::IsOverUI(scene(), event.position)) return;
      touching_ = true;
      startedThisFrame_ = true;
      picked_ = Pick(event.position);
      // Set before MakeGesture, so the start callback gets a zero delta.
      startPosition_ = lastPosition_ = fingerPosition_ = event.position;
      startTime_ = scene().time().time();
      Fire(Event::Start, MakeGesture(event.position));
      break;
    case PointerEvent::Phase::Moved:
      // Moves are just stored: several in one frame become one held callback at the last position.
      fingerPosition_ = event.position;
      break;
    case PointerEvent::Phase::Ended:
    case PointerEvent::Phase::Canceled:
      if (!touching_) return;
      // Cleared before the callbacks run, so isTouching() is already false inside them.
      touching_ = false;
      Fire(Event::Up, MakeGesture(event.position));
      break;
  }
}

void TouchGestures::ProcessHeld() {
  if (!touching_ || !IsEnabled()) return;
  if (startedThisFrame_) {
    startedThisFrame_ = false;
    return;
  }
  Fire(Event::Down, MakeGesture(fingerPosition_));
}

void TouchGestures::Update() {
  for (const PointerEvent& event : Input::pointerEvents()) ProcessPointer(event);
  ProcessHeld();
}

}  // namespace engine
