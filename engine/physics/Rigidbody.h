#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/physics/ForceKind.h"
#include "engine/physics/RigidbodyConstraints.h"

class btCompoundShape;
class btRigidBody;

namespace engine {

class Collider;
class PhysicsWorld;
class Transform;

// A simulated body. Its shape is made of the colliders on its object and on descendants
// that have no body of their own; its centre of mass is the object's origin. The body
// follows its object's transform whenever code moves the object (a teleport) and writes
// the simulated pose back to the transform after each step.
//
// The public fields may be changed at any time; the body picks them up before its next
// use or step.
class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass = 1.0f;
  // velocity *= 1 / (1 + drag * dt) every step; likewise the angular velocity.
  float drag = 0.0f;
  float angularDrag = 0.05f;
  // Radians per second; the angular speed is clamped to it after every step.
  float maxAngularVelocity = 7.0f;
  bool useGravity = true;
  // A kinematic body is moved by code only (MovePosition, MoveRotation, the transform) and
  // pushes dynamic bodies out of its way.
  bool isKinematic = false;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  // Swept collision tests for fast motion, so a fast body never passes through a wall.
  bool continuousCollision = true;
  // Mass-normalised kinetic energy below which the body may fall asleep.
  float sleepThreshold = 0.005f;

  Vector3 velocity() const;
  void SetVelocity(Vector3 value);
  Vector3 angularVelocity() const;
  void SetAngularVelocity(Vector3 value);

  void AddForce(Vector3 force, ForceKind mode = ForceKind::Force);
  // A torque; with Impulse it is a change of angular momentum (the angular velocity
  // changes by the inverse world inertia times it).
  void AddTorque(Vector3 torque, ForceKind mode = ForceKind::Force);
  void AddForceAtPosition(Vector3 force, Vector3 worldPosition, ForceKind mode = ForceKind::Force);

  // Moves the body to the pose at the next step; a kinematic body sweeps there and pushes
  // what it meets, a dynamic one is placed there and keeps its velocity.
  void MovePosition(Vector3 worldPosition);
  void MoveRotation(Quaternion worldRotation);
  Vector3 position() const;
  Quaternion rotation() const;

  // The principal moments of inertia in the body's own axes (from mass and shape).
  Vector3 inertiaTensor();
  Vector3 GetPointVelocity(Vector3 worldPoint) const;

  bool IsSleeping() const;
  void WakeUp();
  void Sleep();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Collider;
  friend class FixedJoint;
  friend class PhysicsWorld;

  bool inWorld() const { return inWorld_; }
  // The Bullet body, created and brought up to date with the fields and the colliders.
  btRigidBody* Prepare();
  void CreateBody();
  void ApplySettings();
  void ApplyMassProperties();
  std::optional<Vector3> SolidInertiaPerUnitMass() const;
  void ApplyFactors();
  void ApplySleeping();
  void ApplyCcd();
  // Files the body in Bullet's world (again, if it was there) with its current filter.
  void AddToDynamics();
  void RemoveFromDynamics();
  bool CollidersChanged();
  void CollectColliders();
  void RebuildShape();
  // Before each step, in this order: teleports made through the transform (before the world's
  // guards run), then pending moves, drag, gravity.
  void SyncFromTransform();
  bool TransformMoved();
  void RememberTransform();
  void ApplyMoves();
  void WakeNeighboursIfAsleep();
  void BeforeStep(float dt, bool firstPiece);
  void WriteBack();
  int hierarchyDepth() const;

  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCompoundShape> compound_;
  std::vector<Collider*> colliders_;  // solid colliders that make the shape
  std::vector<Collider*> triggers_;   // trigger colliders that follow the body
  bool shapeDirty_ = true;
  bool inWorld_ = false;

  // Settings last given to Bullet.
  float appliedMass_ = -1.0f;
  bool appliedKinematic_ = false;
  bool appliedGravity_ = true;
  bool appliedCcd_ = false;
  RigidbodyConstraints appliedConstraints_ = RigidbodyConstraints::None;
  float appliedSleepThreshold_ = -1.0f;
  int appliedLayer_ = -1;

  // The transform as last written or read: a difference is a teleport. Local values and the
  // parent's world pose are compared, so nothing is recomputed for an unmoved body.
  const Transform* knownParent_ = nullptr;
  Vector3 knownLocalPosition_;
  Quaternion knownLocalRotation_;
  Vector3 knownParentPosition_;
  Quaternion knownParentRotation_;
  Vector3 knownParentScale_;
  bool poseKnown_ = false;
  bool hasMovePosition_ = false;
  bool hasMoveRotation_ = false;
  Vector3 movePosition_;
  Quaternion moveRotation_;
  Vector3 velocityBeforeStep_;
  // Forces given for this step, re-applied when a step is cut into pieces (Bullet clears them).
  Vector3 pendingForce_;
  Vector3 pendingTorque_;
};

}  // namespace engine
