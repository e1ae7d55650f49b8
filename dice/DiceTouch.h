#pragma once

#include <array>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/gesture/Gesture.h"

class DiceMain;
namespace engine {
class PhysicsWorld;
class GameObject;
}

// Picks up a die under the finger, drags it across the table in the horizontal plane and
// throws it when the finger lets go while moving, or at once when it is dragged into a
// wall; the throw's direction and strength come from the last few dragged positions.
class DiceTouch : public engine::Component {
 public:
  static constexpr int DRAG_LOG_NUM = 3;

  engine::Ref<DiceMain> diceMain;
  int wallLayerMask = 0;
  float flickSqrMagnitude = 0.0f;
  float dragSqrMagnitude = 0.0f;
  engine::Vector3 deltaPosition;
  bool isDraging = false;
  std::array<engine::Vector3, DRAG_LOG_NUM> dragLog{};
  engine::Vector3 daragLogStart;
  int dragLogNum = 0;

  void On_TouchStart(const engine::Gesture& gesture);
  void On_TouchDown(const engine::Gesture& gesture);
  void On_TouchUp(const engine::Gesture& gesture);
  // Whether the current (or most recent) drag moved its die noticeably.
  bool IsDraged() const;

  void AddDragLog(engine::Vector3 log);
  // Hands the flick of the logged drag to the controller; returns the flick vector, or
  // nothing when the drag was too short or too slow for a throw.
  std::optional<engine::Vector3> CheckFlick(engine::GameObject* go);
  // The flick vector most recently handed to the controller.
  const std::optional<engine::Vector3>& lastFlick() const { return lastFlick_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Where the finger points at the depth of the picked object, as the gesture camera sees it.
  std::optional<engine::Vector3> FingerWorldPoint(const engine::Gesture& gesture) const;
  void EndDrag(engine::GameObject* go);
  bool CrossesWall(engine::PhysicsWorld& world, engine::Vector3 from, engine::Vector3 to) const;
  void Unregister();

  int startHandle_ = 0;
  int downHandle_ = 0;
  int upHandle_ = 0;
  std::optional<engine::Vector3> lastFlick_;
};
