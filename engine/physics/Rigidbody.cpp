/*
 * Keeps one Bullet rigid body matched to a game object's transform, public fields and colliders,
 * and brings the simulated pose back to the transform. Velocity setters and pushes go through
 * Prepare, which creates the body on first use, rebuilds its shape when colliders changed and
 * hands over changed fields, found by comparing them with the applied copies. Around a step,
 * SyncFromTransform takes in teleports, BeforeStep makes pending moves and sets drag and gravity,
 * and WriteBack stores the result. The transform is remembered after reading and writing, so the
 * body's own output is not taken for a teleport. The Bullet body can exist before there is a
 * world, but the step methods need both.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTags.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Bullet treats a mass of zero as static, so a zero or negative mass field is raised to this and
// the body stays dynamic.
constexpr float kSmallestMass = 1e-6f;
// A body without colliders turns like a solid ball of this radius.
constexpr float kShapelessRadius = 0.5f;
// Continuous collision starts when a step moves the body by this share of its inner
// radius, and sweeps a ball of this share of it. Below the threshold the body's centre
// cannot pass a wall's face within one step, so the discrete contact pushes it back out.
constexpr float kCcdThresholdShare = 0.9f;
constexpr float kCcdSweepShare = 0.8f;

// One shape shared by the bodies without colliders. Bullet keeps a plain pointer to a shape and
// does not own it, so the shape must outlive them.
btEmptyShape& ShapelessShape() {
  static btEmptyShape shape;
  return shape;
}

// Gives 0 for a frozen axis and 1 for a free one: with only y frozen the result is (1, 0, 1), and
// a velocity multiplied by it loses its y part.
btVector3 LockFactor(RigidbodyConstraints set, RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
  return {HasAny(set, x) ? 0.0f : 1.0f, HasAny(set, y) ? 0.0f : 1.0f, HasAny(set, z) ? 0.0f : 1.0f};
}

}  // namespace

// Out of line: the Bullet members are complete only here.
Rigidbody::Rigidbody() = default;

// Bullet's world holds plain pointers to its bodies, so the body has to leave it before body_ is
// freed.
Rigidbody::~Rigidbody() {
  if (world_) world_->RemoveBody(*this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Install(scene()).AddBody(*this); }

void Rigidbody::OnDisable() {
  if (world_) world_->RemoveBody(*this);
}

void Rigidbody::OnDestroy() {
  if (world_) world_->RemoveBody(*this);
}

// --- state read by code ---------------------------------------------------------------------

Vector3 Rigidbody::velocity() const {
  // Reading does not create the Bullet body; until a setter, a push or the world has done so, the
  // velocity is zero.
  return body_ ? BulletConvert::FromBt(body_->getLinearVelocity()) : Vector3::zero();
}

Vector3 Rigidbody::angularVelocity() const {
  return body_ ? BulletConvert::FromBt(body_->getAngularVelocity()) : Vector3::zero();
}

Vector3 Rigidbody::position() const {
  // Once in the world the pose is Bullet's, so a change made through the transform shows here only
  // after SyncFromTransform has run.
  return inWorld_ ? BulletConvert::FromBt(body_->getWorldTransform().getOrigin()) : transform().position();
}

Quaternion Rigidbody::rotation() const {
  return inWorld_ ? BulletConvert::FromBt(body_->getWorldTransform().getRotation()) : transform().rotation();
}

bool Rigidbody::IsSleeping() const { return inWorld_ && body_->getActivationState() == ISLAND_SLEEPING; }

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
  if (!body_) return Vector3::zero();
  // Bullet takes the point relative to the centre of mass, in world axes, and adds angular
  // velocity x offset. Spinning at (0, 0, 2), a point at offset (1, 0, 0) gains (0, 2, 0).
  btVector3 offset = BulletConvert::ToBt(worldPoint) - body_->getWorldTransform().getOrigin();
  return BulletConvert::FromBt(body_->getVelocityInLocalPoint(offset));
}

Vector3 Rigidbody::inertiaTensor() {
  btRigidBody* body = Prepare();
  btVector3 inverse = body->getInvInertiaDiagLocal();
  // Bullet stores inverse moments. A kinematic body has zeros there, which are returned as zero
  // instead of being divided by.
  auto invert = [](float value) { return value > 0.0f ? 1.0f / value : 0.0f; };
  return {invert(inverse.x()), invert(inverse.y()), invert(inverse.z())};
}

// --- pushes and moves -------------------------------------------------------------------------

void Rigidbody::SetVelocity(Vector3 value) {
  btRigidBody* body = Prepare();
  // The factor removes motion along frozen axes, since Bullet's setter stores what it is given
  // without applying the locks.
  body->setLinearVelocity(BulletConvert::ToBt(value) * body->getLinearFactor());
  // Setting zero does not wake a sleeping body, so code may write a zero velocity every frame
  // without keeping it awake.
  if (value != Vector3::zero()) body->activate(true);
}

void Rigidbody::SetAngularVelocity(Vector3 value) {
  btRigidBody* body = Prepare();
  body->setAngularVelocity(BulletConvert::ToBt(value) * body->getAngularFactor());
  if (value != Vector3::zero()) body->activate(true);
}

// Force and Acceleration add to a total that acts over the next step; Impulse and VelocityChange
// alter the velocity at once. For mass 2, a value of 10 and a step of 0.02 s, the speed gained is
// 0.1, 0.2, 5 and 10 in the order of the cases.
void Rigidbody::AddForce(Vector3 force, ForceKind mode) {
  btRigidBody* body = Prepare();
  if (isKinematic) return;
  btVector3 value = BulletConvert::ToBt(force);
  switch (mode) {
    case ForceKind::Force:
      body->applyCentralForce(value);
      break;
    case ForceKind::Acceleration:
      // Uses Bullet's mass rather than the field, so the result also holds when the field was
      // raised to kSmallestMass.
      body->applyCentralForce(value * body->getMass());
      break;
    case ForceKind::Impulse:
      body->applyCentralImpulse(value);
      break;
    case ForceKind::VelocityChange:
      body->setLinearVelocity(body->getLinearVelocity() + value * body->getLinearFactor());
      break;
  }
  body->activate(true);
}

void Rigidbody::AddTorque(Vector3 torque, ForceKind mode) {
  btRigidBody* body = Prepare();
  // Must come before the switch: a kinematic body's inverse inertia is zero, and the Acceleration
  // case could not invert it. For a dynamic body ApplyMassProperties keeps all three moments above
  // zero.
  if (isKinematic) return;
  btVector3 value = BulletConvert::ToBt(torque);
  switch (mode) {
    case ForceKind::Force:
      body->applyTorque(value);
      break;
    case ForceKind::Acceleration:
      // Inertia in world axes times the wanted angular acceleration.
      body->applyTorque(body->getInvInertiaTensorWorld().inverse() * value);
      break;
    case ForceKind::Impulse:
      body->applyTorqueImpulse(value);
      break;
    case ForceKind::VelocityChange:
      body->setAngularVelocity(body->getAngularVelocity() + value * body->getAngularFactor());
      break;
  }
  body->activate(true);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPosition, ForceKind mode) {
  btRigidBody* body = Prepare();
  if (isKinematic) return;
  btVector3 value = BulletConvert::ToBt(force);
  // Offset from the centre of mass in world axes; the push also turns the body by offset x force.
  // Scaling by mass below makes the centre's change of speed independent of the mass.
  btVector3 offset = BulletConvert::ToBt(worldPosition) - body->getWorldTransform().getOrigin();
  switch (mode) {
    case ForceKind::Force:
      body->applyForce(value, offset);
      break;
    case ForceKind::Acceleration:
      body->applyForce(value * body->getMass(), offset);
      break;
    case ForceKind::Impulse:
      body->applyImpulse(value, offset);
      break;
    case ForceKind::VelocityChange:
      body->applyImpulse(value * body->getMass(), offset);
      break;
  }
  body->activate(true);
}

void Rigidbody::MovePosition(Vector3 worldPosition) {
  // Only recorded here and carried out by ApplyMoves, so the last call before a step wins.
  // Position and rotation have separate flags, and one can be moved without the other.
  hasMovePosition_ = true;
  movePosition_ = worldPosition;
}

void Rigidbody::MoveRotation(Quaternion worldRotation) {
  hasMoveRotation_ = true;
  moveRotation_ = worldRotation.normalized();
}

void Rigidbody::WakeUp() { Prepare()->activate(true); }

void Rigidbody::Sleep() {
  btRigidBody* body = Prepare();
  // A kinematic body is kept in DISABLE_DEACTIVATION by AddToDynamics and does not sleep.
  if (isKinematic) return;
  body->setLinearVelocity(btVector3(0, 0, 0));
  body->setAngularVelocity(btVector3(0, 0, 0));
  body->setActivationState(ISLAND_SLEEPING);
}

// --- keeping Bullet's body in step with the component ----------------------------------------

btRigidBody* Rigidbody::Prepare() {
  // The order matters: the settings read the collision shape for the inertia and the sweep radius,
  // so the shape comes first. CreateBody leaves shapeDirty_ set, which gives a new body its real
  // shape right here.
  if (!body_) CreateBody();
  if (shapeDirty_ || CollidersChanged()) RebuildShape();
  ApplySettings();
  return body_.get();
}

void Rigidbody::CreateBody() {
  // There is no motion state: the pose is set on the body directly and read back by WriteBack. The
  // empty shape only stands in until RebuildShape runs.
  btRigidBody::btRigidBodyConstructionInfo info(std::max(mass, kSmallestMass), nullptr, &ShapelessShape());
  body_ = std::make_unique<btRigidBody>(info);
  body_->setUserPointer(this);
  body_->setUserIndex(PhysicsTags::kBody);
  body_->setCollisionFlags(body_->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  // Without this flag Bullet would overwrite the body's gravity with the world's when it is added;
  // BeforeStep sets it according to useGravity.
  body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  btTransform pose = BulletConvert::ToBt(transform().position(), transform().rotation().normalized());
  body_->setCenterOfMassTransform(pose);
  body_->setInterpolationWorldTransform(pose);
  shapeDirty_ = true;
}

void Rigidbody::ApplySettings() {
  // RebuildShape sets appliedMass_ to -1 to enter this branch, so the inertia and the sweep radius
  // are worked out again for a new shape even when the mass field is unchanged.
  if (mass != appliedMass_ || isKinematic != appliedKinematic_) {
    bool kinematicChanged = isKinematic != appliedKinematic_;
    // The body is taken out before its kinematic flag changes and filed again afterwards, because
    // AddToDynamics picks the tags and the activation state from that flag.
    if (kinematicChanged) RemoveFromDynamics();
    ApplyMassProperties();
    if (kinematicChanged && inWorld_) AddToDynamics();
    ApplyCcd();
  }
  if (constraints != appliedConstraints_) ApplyFactors();
  if (sleepThreshold != appliedSleepThreshold_) ApplySleeping();
  if (continuousCollision != appliedCcd_) ApplyCcd();
  if (gameObject().layer != appliedLayer_ && inWorld_) AddToDynamics();
}

void Rigidbody::ApplyMassProperties() {
  int flags = body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (isKinematic) {
    body_->setMassProps(0.0f, btVector3(0, 0, 0));
    // Must follow setMassProps: a mass of zero makes Bullet set its static flag, and writing back
    // the flags read earlier clears it. In the other order the body would count as static too.
    body_->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
  } else {
    float bodyMass = std::max(mass, kSmallestMass);
    btVector3 inertia(0, 0, 0);
    body_->getCollisionShape()->calculateLocalInertia(bodyMass, inertia);
    // An exact inertia from the collider replaces the one Bullet derived from the shape.
    if (std::optional<Vector3> exact = SolidInertiaPerUnitMass()) inertia = BulletConvert::ToBt(*exact * bodyMass);
    // Written as a negated test so that NaN also takes the fallback, a solid ball with 2/5 m r^2:
    // mass 1 and radius 0.5 give 0.1 on each axis.
    if (!(inertia.x() > 0.0f && inertia.y() > 0.0f && inertia.z() > 0.0f)) {
      float ball = 0.4f * bodyMass * kShapelessRadius * kShapelessRadius;
      inertia.setValue(ball, ball, ball);
    }
    body_->setCollisionFlags(flags);
    body_->setMassProps(bodyMass, inertia);
  }
  body_->updateInertiaTensor();
  appliedMass_ = mass;
  appliedKinematic_ = isKinematic;
  ApplyFactors();
}

// A single collider on the body's own object, centred on it, may know its solid's inertia.
std::optional<Vector3> Rigidbody::SolidInertiaPerUnitMass() const {
  const Collider* only = colliders_.size() == 1 ? colliders_.front() : nullptr;
  // RebuildShape uses the same condition to take the collider's shape without a compound. A
  // collider on another object or off centre would need its inertia shifted or turned, so Bullet's
  // value is used there.
  if (!only || &only->gameObject() != &gameObject() || only->shapeCenter() != Vector3::zero()) return std::nullopt;
  return only->inertiaPerUnitMass(transform().lossyScale());
}

void Rigidbody::ApplyFactors() {
  using C = RigidbodyConstraints;
  btVector3 linear = LockFactor(constraints, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ);
  btVector3 angular = LockFactor(constraints, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ);
  body_->setLinearFactor(linear);
  body_->setAngularFactor(angular);
  // The factors only filter later changes; motion already under way along an axis that has just
  // been frozen is removed here.
  body_->setLinearVelocity(body_->getLinearVelocity() * linear);
  body_->setAngularVelocity(body_->getAngularVelocity() * angular);
  appliedConstraints_ = constraints;
}

void Rigidbody::ApplySleeping() {
  // The threshold is an energy per unit mass, E = v^2 / 2.
  float speed = std::sqrt(2.0f * std::max(sleepThreshold, 0.0f));
  // One number serves as the limit for both linear and angular speed: a threshold of 0.005 gives
  // sqrt(0.01) = 0.1. Negative thresholds count as zero.
  body_->setSleepingThresholds(speed, speed);
  appliedSleepThreshold_ = sleepThreshold;
}

void Rigidbody::ApplyCcd() {
  appliedCcd_ = continuousCollision;
  if (!continuousCollision || isKinematic) {
    // A motion threshold of zero switches Bullet's swept test off.
    body_->setCcdMotionThreshold(0.0f);
    body_->setCcdSweptSphereRadius(0.0f);
    return;
  }
  btVector3 low;
  btVector3 high;
  body_->getCollisionShape()->getAabb(btTransform::getIdentity(), low, high);
  btVector3 half = (high - low) * 0.5f;
  // The smallest half extent of the local box. Half extents (1, 0.5, 2) give 0.5, so sweeping
  // starts at 0.45 of motion per step with a ball of radius 0.4.
  float inner = std::min({half.x(), half.y(), half.z()});
  // A size that is zero, NaN or above 1e6 gives no usable radius, and the default takes its place.
  if (!(inner > 0.0f) || inner > 1e6f) inner = kShapelessRadius;
  body_->setCcdMotionThreshold(inner * kCcdThresholdShare);
  body_->setCcdSweptSphereRadius(inner * kCcdSweepShare);
}

void Rigidbody::RemoveFromDynamics() {
  // The broadphase handle tells whether Bullet's world holds the body now, so calling this for a
  // body that is already out does nothing.
  if (world_ && body_ && body_->getBroadphaseHandle()) world_->dynamics().removeRigidBody(body_.get());
}

void Rigidbody::AddToDynamics() {
  RemoveFromDynamics();
  // The body is filed under the layers of all its colliders; pairs of its colliders and
  // another body's are then filtered one by one.
  int layer = gameObject().layer;
  // The object's own layer counts only when there are no colliders; otherwise the filter is built
  // from the colliders' layers alone. Requires world_ to be set.
  std::uint32_t group = colliders_.empty() ? world_->FilterGroup(layer) : 0u;
  std::uint32_t mask = colliders_.empty() ? static_cast<std::uint32_t>(world_->LayerCollisionMask(layer)) : 0u;
  for (Collider* collider : colliders_) {
    int own = collider->gameObject().layer;
    // Remembered so that CollidersChanged notices a later change of the collider's layer.
    collider->appliedLayer_ = own;
    group |= world_->FilterGroup(own);
    mask |= static_cast<std::uint32_t>(world_->LayerCollisionMask(own));
  }
  world_->dynamics().addRigidBody(body_.get(), static_cast<int>(group), static_cast<int>(mask));
  appliedLayer_ = layer;
  body_->setUserIndex2(isKinematic ? PhysicsTags::kMovingBody : PhysicsTags::kMovingBody | PhysicsTags::kDynamic);
  if (isKinematic) {
    body_->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    // Forced because setActivationState does not leave DISABLE_DEACTIVATION, the state of a body
    // that was kinematic until now. Filing a dynamic body again therefore also wakes it.
    body_->forceActivationState(ACTIVE_TAG);
    body_->setDeactivationTime(0.0f);
  }
}

bool Rigidbody::CollidersChanged() {
  // Trigger colliders are not checked, as they add nothing to the body's shape or filter.
  for (Collider* collider : colliders_) {
    if (collider->ShapeOutdated() || collider->gameObject().layer != collider->appliedLayer_) return true;
  }
  return false;
}

void Rigidbody::CollectColliders() {
  // Back pointers are cleared only where they still name this body, since another body may have
  // claimed the collider meanwhile. Both lists are dereferenced here, so a collider must be out of
  // them before it is destroyed.
  for (Collider* collider : colliders_) {
    if (collider->body_ == this) collider->body_ = nullptr;
  }
  for (Collider* collider : triggers_) {
    if (collider->body_ == this) collider->body_ = nullptr;
  }
  colliders_.clear();
  triggers_.clear();
  for (Collider* collider : gameObject().GetComponentsInChildren<Collider>()) {
    // Skips colliders that are not in the world and those that belong to another body, such as one
    // further down the hierarchy.
    if (!collider->inWorld_ || Collider::FindBodyFor(collider->gameObject()) != this) continue;
    if (collider->isTrigger) {
      collider->body_ = this;
      triggers_.push_back(collider);
    } else if (!collider->canMove()) {
      Console::Warning("A plane collider cannot move with the body of " + gameObject().name + "; it stays static.");
    } else {
      // A collider that so far had its own Bullet object gives it up; otherwise it would collide
      // both alone and as part of the body.
      if (collider->object_ && collider->object_->getBroadphaseHandle()) world_->RemoveStandalone(*collider);
      collider->body_ = this;
      colliders_.push_back(collider);
    }
  }
}

void Rigidbody::RebuildShape() {
  bool wasInWorld = inWorld_;
  RemoveFromDynamics();
  // Without a world nothing is collected, and a body that has no colliders yet keeps the shared
  // empty shape.
  if (world_) CollectColliders();

  // Bullet still points at the old compound, so it is kept alive until setCollisionShape has
  // switched to the new shape.
  std::unique_ptr<btCompoundShape> previous = std::move(compound_);
  btCollisionShape* shape = &ShapelessShape();
  Collider* only = colliders_.size() == 1 ? colliders_.front() : nullptr;
  if (only && &only->gameObject() == &gameObject() && only->shapeCenter() == Vector3::zero()) {
    only->RefreshShape();
    // A lone centred collider lends its shape directly; the collider remains the owner and
    // compound_ stays empty.
    shape = only->shape_.get();
  } else if (!colliders_.empty()) {
    compound_ = std::make_unique<btCompoundShape>(true, static_cast<int>(colliders_.size()));
    // Taken from the transform rather than from Bullet, whose pose may lag behind. The children's
    // places relative to the body then come out right even before a teleport is synced.
    btTransform bodyPose = BulletConvert::ToBt(transform().position(), transform().rotation());
    btTransform toBody = bodyPose.inverse();
    for (Collider* collider : colliders_) {
      collider->RefreshShape();
      Vector3 position;
      Quaternion rotation;
      collider->WorldPose(position, rotation);
      // Exactly the body's frame for its own centred collider, not a product that is off by
      // rounding: the narrow phase then takes that child alone where it can (see PhysicsWorld).
      bool atOrigin = &collider->gameObject() == &gameObject() && collider->shapeCenter() == Vector3::zero();
      // The collider's pose seen from the body: with no rotation, a body at (1, 0, 0) and a
      // collider at (3, 0, 0) give (2, 0, 0).
      btTransform local = atOrigin ? btTransform::getIdentity() : toBody * BulletConvert::ToBt(position, rotation);
      compound_->addChildShape(local, collider->shape_.get());
    }
    shape = compound_.get();
  }
  body_->setCollisionShape(shape);
  previous.reset();
  shapeDirty_ = false;
  appliedMass_ = -1.0f;  // the inertia follows the new shape
  ApplySettings();
  // ApplySettings may have filed the body already if isKinematic changed as well, hence the check
  // of the handle.
  if (wasInWorld && !body_->getBroadphaseHandle()) AddToDynamics();
}

// --- the step -----------------------------------------------------------------------------------

bool Rigidbody::TransformMoved() {
  const Transform& own = transform();
  // The comparison is exact, with no tolerance: a body at rest has the very values that were
  // remembered. Before the first RememberTransform the answer is true, so the first sync places
  // the body.
  if (!poseKnown_ || own.parent() != knownParent_ || own.localPosition != knownLocalPosition_ ||
      own.localRotation != knownLocalRotation_) {
    return true;
  }
  if (!knownParent_) return false;
  // A parent's move, turn or scaling shifts the body in the world while its local values stay the
  // same.
  const PhysicsWorld::ParentFrame& frame = world_->FrameOf(*knownParent_);
  return frame.position != knownParentPosition_ || frame.rotation != knownParentRotation_ ||
         frame.scale != knownParentScale_;
}

void Rigidbody::RememberTransform() {
  const Transform& own = transform();
  knownParent_ = own.parent();
  knownLocalPosition_ = own.localPosition;
  knownLocalRotation_ = own.localRotation;
  if (knownParent_) {
    const PhysicsWorld::ParentFrame& frame = world_->FrameOf(*knownParent_);
    knownParentPosition_ = frame.position;
    knownParentRotation_ = frame.rotation;
    knownParentScale_ = frame.scale;
  }
  poseKnown_ = true;
}

void Rigidbody::SyncFromTransform() {
  if (!TransformMoved()) return;
  Vector3 position = transform().position();
  Quaternion rotation = transform().rotation();
  // Must come before the pose changes, while the contacts with the neighbours still describe where
  // the body was.
  WakeNeighboursIfAsleep();
  btTransform pose = BulletConvert::ToBt(position, rotation.normalized());
  body_->setCenterOfMassTransform(pose);
  // Setting the previous pose too makes this a jump: a kinematic body gets no velocity from it,
  // unlike in ApplyMoves.
  body_->setInterpolationWorldTransform(pose);
  // Lets the coming step look for pairs at the new place.
  world_->dynamics().updateSingleAabb(body_.get());
  body_->activate(true);
  RememberTransform();
}

// Bodies touching an awake body share its island and are awake already; a sleeping body
// about to move away must wake the ones that lean on it.
void Rigidbody::WakeNeighboursIfAsleep() {
  if (!body_->isActive()) world_->WakeTouching(body_.get());
}

void Rigidbody::ApplyMoves() {
  if (!hasMovePosition_ && !hasMoveRotation_) return;
  // Starting from the current pose keeps the part that was not asked to move.
  btTransform pose = body_->getWorldTransform();
  if (hasMovePosition_) pose.setOrigin(BulletConvert::ToBt(movePosition_));
  if (hasMoveRotation_) pose.setRotation(BulletConvert::ToBt(moveRotation_));
  // Cleared at once, so a move is made one time; when a step is cut into pieces it falls in the
  // first.
  hasMovePosition_ = hasMoveRotation_ = false;
  WakeNeighboursIfAsleep();
  // A kinematic body keeps its previous pose as the start of its sweep, so the step gives it
  // the velocity of the move; a dynamic body is placed.
  body_->setCenterOfMassTransform(pose);
  world_->dynamics().updateSingleAabb(body_.get());
  body_->activate(true);
}

void Rigidbody::BeforeStep(float dt, bool firstPiece) {
  ApplyMoves();
  // Kinematic and sleeping bodies get no drag, gravity or repeated forces; only their velocity is
  // noted.
  if (isKinematic || !body_->isActive()) {
    velocityBeforeStep_ = velocity();
    return;
  }
  // Bullet clears the totals after each piece, so later pieces get the saved ones again. At mass
  // 1, a force of 10 over two pieces of 0.01 s adds 0.1 twice, the same as one step of 0.02 s.
  if (firstPiece) {
    pendingForce_ = BulletConvert::FromBt(body_->getTotalForce());
    pendingTorque_ = BulletConvert::FromBt(body_->getTotalTorque());
  } else {
    // The totals already carry the lock factors, which are 0 or 1: applying them again is harmless.
    body_->applyCentralForce(BulletConvert::ToBt(pendingForce_));
    body_->applyTorque(BulletConvert::ToBt(pendingTorque_));
  }
  // Set before every piece, so changes to useGravity or the world's gravity take effect without
  // further tracking.
  body_->setGravity(useGravity ? BulletConvert::ToBt(world_->gravity) : btVector3(0, 0, 0));
  // Dividing instead of subtracting means that even strong drag cannot reverse the motion: drag 1
  // over 0.02 s leaves about 98% of the speed, drag 100 leaves a third. Negative drag counts as
  // none.
  body_->setLinearVelocity(body_->getLinearVelocity() * (1.0f / (1.0f + std::max(drag, 0.0f) * dt)));
  body_->setAngularVelocity(body_->getAngularVelocity() * (1.0f / (1.0f + std::max(angularDrag, 0.0f) * dt)));
  // Noted after drag, but before gravity and contacts act in the step.
  velocityBeforeStep_ = velocity();
}

void Rigidbody::WriteBack() {
  // Asleep: only a parent's move of this step can have shifted the transform.
  if (!body_->isActive() && !TransformMoved()) return;
  Transform& own = transform();
  const btTransform& pose = body_->getWorldTransform();
  Vector3 position = BulletConvert::FromBt(pose.getOrigin());
  Quaternion rotation = BulletConvert::FromBt(pose.getRotation());
  if (const Transform* parent = own.parent()) {
    // The parent's frame must already be final for this step, so a body above this one has to be
    // written back first. With an unrotated parent at (5, 0, 0) and scale 2, a body at (9, 0, 0)
    // gets the local position (2, 0, 0).
    const PhysicsWorld::ParentFrame& frame = world_->FrameOf(*parent);
    own.localPosition = world_->ToLocal(frame).MultiplyPoint3x4(position);
    own.localRotation = Quaternion::Inverse(frame.rotation) * rotation;
  } else {
    own.localPosition = position;
    own.localRotation = rotation;
  }
  // Without this the pose just written would look like a teleport at the next sync.
  RememberTransform();
  // World frames remembered for transforms below this one are out of date now that it has moved.
  if (own.childCount() > 0) world_->ForgetFramesUnder(own);
}

int Rigidbody::hierarchyDepth() const {
  // Counts the ancestors: 0 for a root object, 1 for its direct child.
  int depth = 0;
  for (const Transform* current = transform().parent(); current; current = current->parent()) ++depth;
  return depth;
}

}  // namespace engine
