/*
 * Keeps a Bullet fixed constraint in the world while the joint and its bodies are able to take
 * part. Sync compares the wanted state with the engaged one and adds, replaces or removes the
 * constraint; CheckBroken picks up a break after a step. The broken_ flag then stops Sync from
 * engaging the joint again.
 */
#include "engine/physics/FixedJoint.h"

#include <algorithm>
#include <any>
#include <cmath>

#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Out of line: the Bullet members are complete only here.
FixedJoint::FixedJoint() = default;

FixedJoint::~FixedJoint() {
  if (world_) world_->RemoveJoint(*this);
}

void FixedJoint::OnEnable() { PhysicsWorld::Install(scene()).AddJoint(*this); }

void FixedJoint::OnDisable() {
  if (world_) world_->RemoveJoint(*this);
}

void FixedJoint::OnDestroy() {
  if (world_) world_->RemoveJoint(*this);
}

void FixedJoint::Sync(float dt) {
  Rigidbody* own = gameObject().GetComponent<Rigidbody>();
  Rigidbody* other = connectedBody.get();
  if (!own && !warnedNoBody_) {
    Console::Warning("FixedJoint on " + gameObject().name + " needs a Rigidbody on the same object.");
    warnedNoBody_ = true;
  }
  bool wanted = !broken_ && isActiveAndEnabled() && own && own->inWorld() && own != other &&
                (!other || other->inWorld());
  // A changed body also disengages, so that Engage captures the relative pose of the new pair.
  if (!wanted || engagedOwn_ != own || engagedOther_ != other) Disengage();
  if (!wanted) return;
  if (!constraint_) Engage(*own, other);
  constraint_->setBreakingImpulseThreshold(BreakingImpulse(dt));
}

// Bullet holds one impulse threshold per constraint, so the lower limit decides: 100 at a step of
// 0.02 gives 2. Negative limits count as zero.
float FixedJoint::BreakingImpulse(float dt) const {
  float limit = std::min(breakForce, breakTorque);
  return std::isfinite(limit) ? std::max(limit, 0.0f) * dt : SIMD_INFINITY;
}

void FixedJoint::Engage(Rigidbody& own, Rigidbody* other) {
  btRigidBody& bodyA = *own.Prepare();
  btRigidBody& bodyB = other ? *other->Prepare() : btTypedConstraint::getFixedBody();
  // Frames that hold the present relative pose: A's origin seen from B.
  btTransform frameInB = other ? bodyB.getWorldTransform().inverse() * bodyA.getWorldTransform() : bodyA.getWorldTransform();
  constraint_ = std::make_unique<btFixedConstraint>(bodyA, bodyB, btTransform::getIdentity(), frameInB);
  world_->dynamics().addConstraint(constraint_.get(), /*disableCollisionsBetweenLinkedBodies=*/true);
  // Wakes sleeping bodies so that the solver acts on the new constraint.
  bodyA.activate(true);
  if (other) bodyB.activate(true);
  engagedOwn_ = &own;
  engagedOther_ = other;
}

void FixedJoint::Disengage() {
  if (constraint_) {
    // The dynamics world holds a raw pointer, so the constraint must leave it before being freed.
    world_->dynamics().removeConstraint(constraint_.get());
    constraint_.reset();
  }
  engagedOwn_ = nullptr;
  engagedOther_ = nullptr;
}

bool FixedJoint::CheckBroken() {
  // Bullet disables a constraint whose applied impulse reaches the threshold, which is how a break
  // is recognised.
  if (!constraint_ || constraint_->isEnabled()) return false;
  Disengage();
  broken_ = true;
  return true;
}

}  // namespace engine
