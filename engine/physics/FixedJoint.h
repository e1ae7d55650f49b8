#pragma once

#include <limits>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class btTypedConstraint;

namespace engine {

class PhysicsWorld;
class Rigidbody;

// Holds the Rigidbody on its own object at the pose it has relative to `connectedBody`
// (or to the world when that is null) at the moment the joint comes into force. The
// constraint is in the world only while the joint's object is active in the hierarchy and
// the component is enabled; it comes into force again, at the then current relative pose,
// when the object is switched back on. A joint whose force or torque exceeds its limit
// breaks: it sends "OnJointBreak" (the force) to its object and destroys itself.
class FixedJoint : public Component {
 public:
  FixedJoint();
  ~FixedJoint() override;

  Ref<Rigidbody> connectedBody;
  float breakForce = std::numeric_limits<float>::infinity();
  float breakTorque = std::numeric_limits<float>::infinity();

  // The constraint is currently acting in the world.
  bool isEngaged() const { return constraint_ != nullptr; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;

  // Adds or removes the constraint to match the activity of the joint and its bodies.
  void Sync(float dt);
  void Engage(Rigidbody& own, Rigidbody* other);
  void Disengage();
  float BreakingImpulse(float dt) const;
  // Called after a step: true once the solver broke the constraint.
  bool CheckBroken();

  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<btTypedConstraint> constraint_;
  Rigidbody* engagedOwn_ = nullptr;
  Rigidbody* engagedOther_ = nullptr;
  bool broken_ = false;
  bool warnedNoBody_ = false;
};

}  // namespace engine
