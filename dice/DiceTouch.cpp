/*
 * Turns finger gestures into a dragged die and, at the end, a possible throw. A touch start stores
 * the finger's horizontal offset from the die, and each later touch-down step subtracts it, logs
 * the target and moves the die there. Lifting the finger or meeting a wall ends the drag through
 * EndDrag, which passes the log to CheckFlick. The isDraging flag gates the later steps, so a wall
 * throw is not repeated when the finger lifts.
 */
#include "dice/DiceTouch.h"

#include <algorithm>

#include "dice/DiceMain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/gesture/TouchGestures.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RayHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"

namespace {

constexpr float kWallProbeRadius = 0.1f;

}  // namespace

void DiceTouch::OnEnable() {
  // The callbacks capture this, so they must be removed before the component goes away.
  startHandle_ = engine::TouchGestures::On_TouchStart([this](const engine::Gesture& g) { On_TouchStart(g); });
  downHandle_ = engine::TouchGestures::On_TouchDown([this](const engine::Gesture& g) { On_TouchDown(g); });
  upHandle_ = engine::TouchGestures::On_TouchUp([this](const engine::Gesture& g) { On_TouchUp(g); });
}

void DiceTouch::OnDisable() { Unregister(); }

void DiceTouch::OnDestroy() { Unregister(); }

void DiceTouch::Unregister() {
  for (int* handle : {&startHandle_, &downHandle_, &upHandle_}) {
    // Zero marks an empty handle, so running this from both OnDisable and OnDestroy removes each
    // callback once.
    if (*handle != 0) engine::TouchGestures::Remove(*handle);
    *handle = 0;
  }
}

std::optional<engine::Vector3> DiceTouch::FingerWorldPoint(const engine::Gesture& gesture) const {
  engine::TouchGestures* gestures = engine::TouchGestures::instance();
  engine::Camera* camera = gestures ? gestures->touchCamera.get() : nullptr;
  if (!camera || !gesture.pickedObject) return std::nullopt;
  engine::Vector3 p = gesture.pickedObject->transform().position();
  float d = engine::Vector3::Distance(camera->transform().position(), p);
  return camera->ScreenToWorldPoint(engine::Vector3(gesture.position.x, gesture.position.y, d));
}

void DiceTouch::On_TouchStart(const engine::Gesture& gesture) {
  if (!gesture.pickedObject) return;
  std::optional<engine::Vector3> w = FingerWorldPoint(gesture);
  if (!w) return;
  engine::Vector3 p = gesture.pickedObject->transform().position();
  // With the finger at x 2.5 and the die at 2.0 the offset is 0.5; a finger at 3.0 then puts the
  // die at 2.5, without a jump at pick-up.
  deltaPosition = engine::Vector3(w->x - p.x, 0.0f, w->z - p.z);
  dragLogNum = 0;
  isDraging = true;
}

void DiceTouch::On_TouchDown(const engine::Gesture& gesture) {
  engine::GameObject* go = gesture.pickedObject;
  if (!go || !isDraging) return;
  std::optional<engine::Vector3> w = FingerWorldPoint(gesture);
  if (!w) return;
  engine::Vector3 p = go->transform().position();
  engine::Vector3 target(w->x - deltaPosition.x, p.y, w->z - deltaPosition.z);
  // Logged before the wall test, so the step into the wall counts towards the throw.
  AddDragLog(target);
  engine::PhysicsWorld* world = engine::PhysicsWorld::Of(scene());
  if (world && (!world->OverlapSphere(target, kWallProbeRadius, wallLayerMask).empty() || CrossesWall(*world, p, target))) {
    // Dragging a die into a wall throws it at once.
    EndDrag(go);
    return;
  }
  if (auto* body = go->GetComponent<engine::Rigidbody>()) {
    body->MovePosition(target);
  } else {
    go->transform().SetPosition(target);
  }
}

// A quick finger moves the target farther in one frame than a wall is thick: the die would
// be placed beyond the wall, off the table, where the probe at the target finds no wall.
bool DiceTouch::CrossesWall(engine::PhysicsWorld& world, engine::Vector3 from, engine::Vector3 to) const {
  engine::Vector3 way = to - from;
  float distance = way.magnitude();
  engine::RayHit hit;
  // A finger that has not moved gives no direction to cast along, hence the distance check first.
  return distance > 0.0f && world.Raycast(from, way, distance, wallLayerMask, hit);
}

void DiceTouch::On_TouchUp(const engine::Gesture& gesture) {
  if (!isDraging || !gesture.pickedObject) return;
  EndDrag(gesture.pickedObject);
}

void DiceTouch::EndDrag(engine::GameObject* go) {
  isDraging = false;
  CheckFlick(go);
  dragLogNum = 0;
}

void DiceTouch::AddDragLog(engine::Vector3 log) {
  if (dragLogNum == 0) daragLogStart = log;
  // Shifts from the oldest slot on; the other order would overwrite positions before they are
  // copied.
  dragLog[2] = dragLog[1];
  dragLog[1] = dragLog[0];
  dragLog[0] = log;
  dragLogNum = std::min(dragLogNum + 1, DRAG_LOG_NUM);
}

std::optional<engine::Vector3> DiceTouch::CheckFlick(engine::GameObject* go) {
  // One step needs two logged positions.
  if (dragLogNum < 2) return std::nullopt;
  int n = dragLogNum;
  float sumX = 0.0f;
  float sumZ = 0.0f;
  for (int i = 0; i <= n - 2; ++i) {
    engine::Vector3 step = dragLog[static_cast<std::size_t>(i)] - dragLog[static_cast<std::size_t>(i + 1)];
    sumX += step.x;
    sumZ += step.z;
  }
  // The sum of n - 1 steps is divided by n, as the throw has always been tuned.
  engine::Vector3 average(sumX / static_cast<float>(n), 0.0f, sumZ / static_cast<float>(n));
  // Logged x positions 0, 0.6 and 1.2 sum to 1.2 and average 0.4; doubled to 0.8, the flick is
  // then raised to length 1. Lengths above 2 are cut to 2.
  if (average.sqrMagnitude() <= flickSqrMagnitude) return std::nullopt;
  engine::Vector3 flick = average * 2.0f;
  if (flick.sqrMagnitude() < 1.0f) {
    flick = flick.magnitude() > 0.00001f ? flick / flick.magnitude() : engine::Vector3::zero();
  } else if (flick.sqrMagnitude() > 4.0f) {
    flick = flick * (2.0f / flick.magnitude());
  }
  lastFlick_ = flick;
  if (diceMain) diceMain->FlickRollDie(go, flick);
  return flick;
}

// EndDrag resets the count but keeps the positions, so this still answers after the drag.
bool DiceTouch::IsDraged() const { return (dragLog[0] - daragLogStart).sqrMagnitude() > dragSqrMagnitude; }
