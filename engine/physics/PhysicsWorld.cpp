/*
 * Steps a Bullet world for one scene and turns its contacts into messages. Simulate cuts a step
 * into pieces, and Step runs a piece in a fixed order: transforms go into colliders and bodies,
 * guards and joints act, Bullet solves, poses go back, then broken joints and contacts are
 * reported. A collider is either part of a body's shape or filed with its own collision object,
 * and the Sync functions refile it as the scene changes. Handlers may remove colliders during
 * delivery, so ForgetContactsOf voids contacts in place and they are swept out afterwards.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <any>
#include <cmath>

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/MessageTable.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicsTags.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereGuard.h"

namespace engine {
namespace {

// Manifold points farther apart than this do not count as touching.
constexpr float kContactOffset = 0.01f;

// Indexed by the value of Event, so the order here must match that enum. Handles also uses the
// position as a bit number.
constexpr const char* kEventNames[] = {"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit", "OnTriggerEnter",
                                       "OnTriggerExit"};

// Keeps the maximum angular velocity of each body: clamped after the solver and before
// positions are integrated, so the clamped speed is the one the body turns with.
class ClampedDynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  void integrateTransforms(btScalar timeStep) override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      // The user pointer is a Rigidbody just under the kBody tag, so the tag is checked before the
      // cast below.
      if (!body->isActive() || body->getUserIndex() != PhysicsTags::kBody) continue;
      float limit = std::max(static_cast<const Rigidbody*>(body->getUserPointer())->maxAngularVelocity, 0.0f);
      const btVector3& spin = body->getAngularVelocity();
      float speed = spin.length();
      // Scaling the vector keeps the axis of the spin: with a limit of 7 and a speed of 14 it is
      // multiplied by 0.5.
      if (speed > limit) body->setAngularVelocity(speed > 0.0f ? spin * (limit / speed) : btVector3(0, 0, 0));
    }
    btDiscreteDynamicsWorld::integrateTransforms(timeStep);
  }
};

// The body a collision object belongs to: its own Rigidbody, or the body a trigger follows.
const void* OwnerOf(const btCollisionObject* object) {
  if (object->getUserIndex() == PhysicsTags::kBody) return object->getUserPointer();
  if (object->getUserIndex() == PhysicsTags::kCollider) {
    const Collider* collider = static_cast<const Collider*>(object->getUserPointer());
    return collider->attachedRigidbody();
  }
  return nullptr;
}

// Pairs worth testing: the layers meet, something in the pair moves and reacts (a dynamic
// body, or a trigger carried by a body), and the two are not parts of one body.
struct LayerPairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
    // Layers must accept each other both ways, so clearing a bit in one object's mask is enough to
    // drop the pair.
    if (!(proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) ||
        !(proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask)) {
      return false;
    }
    auto* object0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    auto* object1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    int motion = object0->getUserIndex2() | object1->getUserIndex2();
    // The flags of both objects are pooled, so they may come from different sides: a static
    // trigger (4) met by a kinematic body (1) gives 5 and reacts, while two kinematic bodies give
    // 1 and do not.
    bool reacts = (motion & PhysicsTags::kDynamic) ||
                  ((motion & PhysicsTags::kTrigger) && (motion & PhysicsTags::kMovingBody));
    if (!reacts) return false;
    const void* owner0 = OwnerOf(object0);
    // A null owner means a static object, which shares a body with nothing. Comparing owners keeps
    // a trigger from reporting the shapes of the very body it follows.
    return owner0 == nullptr || owner0 != OwnerOf(object1);
  }
};

// Surfaces combine by the modes of both colliders' materials.
bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                      const btCollisionObjectWrapper* wrap1, int, int) {
  // The collider is read from the shape, not from the collision object, because a compound body
  // has one object but a separate collider behind each child shape.
  auto* collider0 = static_cast<const Collider*>(wrap0->getCollisionShape()->getUserPointer());
  auto* collider1 = static_cast<const Collider*>(wrap1->getCollisionShape()->getUserPointer());
  PhysicsMaterial fallback;
  const PhysicsMaterial& a = collider0 ? collider0->material : fallback;
  const PhysicsMaterial& b = collider1 ? collider1->material : fallback;
  point.m_combinedFriction = PhysicsMaterial::Combine(a.dynamicFriction, a.frictionCombine, b.dynamicFriction, b.frictionCombine);
  point.m_combinedRestitution = PhysicsMaterial::Combine(a.bounciness, a.bounceCombine, b.bounciness, b.bounceCombine);
  point.m_combinedRollingFriction = 0.0f;
  point.m_combinedSpinningFriction = 0.0f;
  return true;
}

}  // namespace

// Each collider of a compound body keeps its own layer: child pairs are filtered here.
bool PhysicsWorld::ChildShapesMeet(const btCollisionShape* shape0, const btCollisionShape* shape1) {
  auto* collider0 = static_cast<const Collider*>(shape0->getUserPointer());
  auto* collider1 = static_cast<const Collider*>(shape1->getUserPointer());
  // Shapes without a collider or a world cannot be judged by layer and are let through. The
  // function is static because Bullet takes a plain function pointer, so the world is reached
  // through the collider.
  if (!collider0 || !collider1 || !collider0->world_) return true;
  return collider0->world_->LayersMeet(collider0->gameObject().layer, collider1->gameObject().layer);
}

namespace {

// The collider a manifold point or a ray hit belongs to.
Collider* ColliderOf(const btCollisionObject* object, int childIndex) {
  if (object->getUserIndex() == PhysicsTags::kCollider) return static_cast<Collider*>(object->getUserPointer());
  if (object->getUserIndex() != PhysicsTags::kBody) return nullptr;
  const btCollisionShape* shape = object->getCollisionShape();
  if (shape->isCompound()) {
    auto* compound = static_cast<const btCompoundShape*>(shape);
    // Callers pass -1 when Bullet gave no child, and that cannot be resolved on a compound. They
    // treat the null result as nothing found.
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
    return static_cast<Collider*>(compound->getChildShape(childIndex)->getUserPointer());
  }
  return static_cast<Collider*>(shape->getUserPointer());
}

}  // namespace

Vector3 PhysicsWorld::VelocityBeforeStep(const Collider& collider) {
  const Rigidbody* body = collider.attachedRigidbody();
  // The solver has already changed the body's velocity when contacts are collected, so the speed
  // of the approach comes from the value saved before the step.
  return body ? body->velocityBeforeStep_ : Vector3::zero();
}

bool PhysicsWorld::Asleep(const Collider& collider) {
  const Rigidbody* body = collider.attachedRigidbody();
  // A static collider counts as asleep, so a sleeping body resting on static ground makes a
  // sleeping contact and gets no stay messages.
  return !body || body->IsSleeping();
}

// --- creation -----------------------------------------------------------------------------------

PhysicsWorld& PhysicsWorld::Install(Scene& scene) {
  // At most one world is installed per scene, so repeated calls are harmless and return the same
  // object.
  if (PhysicsWorld* existing = scene.GetSystem<PhysicsWorld>()) return *existing;
  return scene.AddSystem(std::make_unique<PhysicsWorld>(scene));
}

PhysicsWorld* PhysicsWorld::Of(Scene& scene) { return scene.GetSystem<PhysicsWorld>(); }

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      filter_(std::make_unique<LayerPairFilter>()),
      dynamics_(std::make_unique<ClampedDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())) {
  layerMasks_.fill(0xFFFFFFFFu);
  // Full contact patches from the first touch, so a box landing flat stays flat.
  // configuration_->setConvexConvexMultipointIterations();
  configuration_->setPlaneConvexMultipointIterations();
  // The filter is asked when the broadphase forms a pair. A pair it refuses gets no manifold, and
  // therefore no contact messages either.
  dynamics_->getPairCache()->setOverlapFilterCallback(filter_.get());
  // Sleeping and static objects keep their boxes; whatever moves them refreshes the box.
  dynamics_->setForceUpdateAllAabbs(false);
  // These three hooks are globals of Bullet, shared by all physics worlds in the process. The
  // functions behind them therefore keep no state and find what they need through the shapes.
  gContactAddedCallback = &CombineMaterials;
  gCompoundChildShapePairCallback = &ChildShapesMeet;
  gCompoundCompoundChildShapePairCallback = &ChildShapesMeet;
}

PhysicsWorld::~PhysicsWorld() {
  for (SphereGuard* guard : guards_) guard->world_ = nullptr;
  for (FixedJoint* joint : joints_) {
    // Joints go before bodies, because a constraint refers to the Bullet bodies it connects.
    joint->Disengage();
    joint->world_ = nullptr;
  }
  for (Rigidbody* body : bodies_) {
    body->RemoveFromDynamics();
    body->inWorld_ = false;
    body->world_ = nullptr;
  }
  for (Collider* collider : colliders_) {
    // Colliders outlive the world here, so their objects are taken out of Bullet and the back
    // pointers cleared. A collider that is part of a body's shape has no broadphase handle of its
    // own and needs no removal.
    if (collider->object_ && collider->object_->getBroadphaseHandle()) dynamics_->removeCollisionObject(collider->object_.get());
    collider->inWorld_ = false;
    collider->world_ = nullptr;
    collider->body_ = nullptr;
  }
}

int PhysicsWorld::awakeBodyCount() const {
  return static_cast<int>(std::count_if(bodies_.begin(), bodies_.end(),
                                        [](const Rigidbody* body) { return body->body_->isActive(); }));
}

// --- layers ---------------------------------------------------------------------------------------

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA >= LayerCount || layerB < 0 || layerB >= LayerCount) {
    Console::Error("IgnoreLayerCollision: layers must be from 0 to 31.");
    return;
  }
  // The matrix is kept symmetric by writing both halves: ignoring layers 3 and 5 clears bit 5 of
  // row 3 and bit 3 of row 5.
  auto set = [&](int row, int column) {
    std::uint32_t bit = 1u << column;
    layerMasks_[row] = ignore ? layerMasks_[row] & ~bit : layerMasks_[row] | bit;
  };
  set(layerA, layerB);
  set(layerB, layerA);
  // Bullet holds a copy of the masks from when an object was added, so the change reaches objects
  // already in the world at the next Step.
  filtersDirty_ = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
  if (layerA < 0 || layerA >= LayerCount || layerB < 0 || layerB >= LayerCount) return false;
  return (layerMasks_[layerA] & (1u << layerB)) == 0;
}

int PhysicsWorld::LayerCollisionMask(int layer) const {
  if (layer < 0 || layer >= LayerCount) return 0;
  return static_cast<int>(layerMasks_[layer]);
}

bool PhysicsWorld::LayersMeet(int layerA, int layerB) const {
  // A layer outside the valid range has an empty mask and an empty group, so it meets nothing.
  return (static_cast<std::uint32_t>(LayerCollisionMask(layerA)) & FilterGroup(layerB)) != 0 &&
         (static_cast<std::uint32_t>(LayerCollisionMask(layerB)) & FilterGroup(layerA)) != 0;
}

std::uint32_t PhysicsWorld::FilterGroup(int layer) const {
  return layer >= 0 && layer < LayerCount ? 1u << layer : 0u;
}

void PhysicsWorld::RefreshFilters() {
  filtersDirty_ = false;
  // No valid layer is -1, so SyncStandalone sees a difference and files the collider again with
  // the new masks.
  for (Rigidbody* body : bodies_) body->appliedLayer_ = -1;
  for (Collider* collider : colliders_) collider->appliedLayer_ = -1;
}

// --- membership -------------------------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody& body) {
  // A body joining or leaving can turn static boxes into parts of a body or back, so the list kept
  // for the guards has to be gathered again.
  staticBoxesDirty_ = true;
  if (body.inWorld_) return;
  body.world_ = this;
  btRigidBody* bullet = body.Prepare();
  // A body that comes (back) into the world starts at rest where its transform stands.
  bullet->setLinearVelocity(btVector3(0, 0, 0));
  bullet->setAngularVelocity(btVector3(0, 0, 0));
  bullet->clearForces();
  body.poseKnown_ = false;  // take the transform's pose below
  body.inWorld_ = true;
  body.AddToDynamics();
  body.SyncFromTransform();
  bodies_.push_back(&body);
  // Colliders already in the world that now belong to this body join its shape.
  body.shapeDirty_ = true;
  body.Prepare();
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
  staticBoxesDirty_ = true;
  if (!body.inWorld_) return;
  // Joints and contacts are released while the body is still in the world, since both hold
  // pointers to it or to its colliders.
  ReleaseJointsOf(body);
  for (Collider* collider : body.colliders_) {
    ForgetContactsOf(*collider);
    // The pointer is cleared just if it still names this body, because the collider may have been
    // given to another one meanwhile.
    if (collider->body_ == &body) collider->body_ = nullptr;  // static from now on
  }
  for (Collider* collider : body.triggers_) {
    ForgetContactsOf(*collider);
    if (collider->body_ == &body) collider->body_ = nullptr;
  }
  body.colliders_.clear();
  body.triggers_.clear();
  // Neighbours are woken before the body leaves, while Bullet still knows what touches it.
  // Otherwise a sleeping stack could hang in the air.
  body.WakeNeighboursIfAsleep();
  body.RemoveFromDynamics();
  // The Bullet body lets go of the shape before the compound it points to is freed.
  body.body_->setCollisionShape(nullptr);
  body.compound_.reset();
  body.shapeDirty_ = true;
  body.inWorld_ = false;
  body.world_ = nullptr;
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &body), bodies_.end());
}

void PhysicsWorld::AddCollider(Collider& collider) {
  staticBoxesDirty_ = true;
  if (collider.inWorld_) return;
  collider.world_ = this;
  collider.inWorld_ = true;
  // The number is given once and survives removal and return, so the order of contact keys stays
  // the same for a collider's whole life. Zero means not yet numbered.
  if (collider.physicsId_ == 0) collider.physicsId_ = nextColliderId_++;
  collider.appliedTrigger_ = collider.isTrigger;
  colliders_.push_back(&collider);
  Rigidbody* body = Collider::FindBodyFor(collider.gameObject());
  // A body that is not in the world yet is ignored and the collider filed as static. It joins the
  // shape when AddBody prepares that body.
  if (body && body->inWorld_) {
    body->shapeDirty_ = true;
    collider.body_ = body;
    // Triggers and unmovable shapes get an object of their own even under a body, because they
    // cannot be children of its solid shape.
    if (collider.isTrigger || !collider.canMove()) AddStandalone(collider);
    body->Prepare();
  } else {
    collider.body_ = nullptr;
    AddStandalone(collider);
  }
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  staticBoxesDirty_ = true;
  if (!collider.inWorld_) return;
  // The contacts are dropped without exit messages, as the collider is about to leave.
  ForgetContactsOf(collider);
  RemoveStandalone(collider);
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &collider), colliders_.end());
  collider.inWorld_ = false;
  Rigidbody* body = collider.body_;
  collider.body_ = nullptr;
  collider.world_ = nullptr;
  collider.object_.reset();
  // The body must drop the shape before the collider frees it.
  if (body && body->inWorld_) {
    // The list is chosen by appliedTrigger_, not isTrigger: when a switch of isTrigger is what
    // caused the removal, the new value would point to the wrong list.
    auto& list = collider.appliedTrigger_ ? body->triggers_ : body->colliders_;
    if (std::find(list.begin(), list.end(), &collider) != list.end()) {
      list.erase(std::remove(list.begin(), list.end(), &collider), list.end());
      if (!collider.appliedTrigger_) body->RebuildShape();
    }
  }
}

void PhysicsWorld::AddGuard(SphereGuard& guard) {
  if (std::find(guards_.begin(), guards_.end(), &guard) == guards_.end()) guards_.push_back(&guard);
}

void PhysicsWorld::RemoveGuard(SphereGuard& guard) { std::erase(guards_, &guard); }

void PhysicsWorld::RunGuards(float dt) {
  if (guards_.empty()) return;
  const std::vector<StaticBox>& boxes = StaticBoxes();
  // The guards get the static boxes, the length of the step and the same bounce threshold the
  // solver uses.
  for (std::size_t i = 0; i < guards_.size(); ++i) guards_[i]->Guard(boxes, dt, bounceThreshold);
}

const std::vector<PhysicsWorld::StaticBox>& PhysicsWorld::StaticBoxes() {
  // Two flags keep this cheap. staticBoxesDirty_ means the set of boxes changed and needs the walk
  // with dynamic_cast; staticPosesStale_ means a box moved and needs just new poses. Gathering the
  // set implies new poses too.
  if (staticBoxesDirty_) {
    staticBoxColliders_.clear();
    for (Collider* collider : colliders_) {
      auto* box = dynamic_cast<BoxCollider*>(collider);
      if (box && !box->body_ && !box->isTrigger) staticBoxColliders_.push_back(box);
    }
    staticBoxesDirty_ = false;
    staticPosesStale_ = true;
  }
  if (staticPosesStale_) {
    staticBoxes_.clear();
    for (const BoxCollider* box : staticBoxColliders_) staticBoxes_.push_back(PoseOf(*box));
    staticPosesStale_ = false;
  }
  return staticBoxes_;
}

PhysicsWorld::StaticBox PhysicsWorld::PoseOf(const BoxCollider& box) {
  const Transform& frame = box.transform();
  Vector3 scale = frame.lossyScale();
  Vector3 half = box.size * 0.5f;
  // A negative scale mirrors the box but must not give a negative extent.
  Vector3 halfExtents{std::abs(half.x * scale.x), std::abs(half.y * scale.y), std::abs(half.z * scale.z)};
  Quaternion rotation = frame.rotation();
  Vector3 x = rotation * Vector3(halfExtents.x, 0.0f, 0.0f);
  Vector3 y = rotation * Vector3(0.0f, halfExtents.y, 0.0f);
  Vector3 z = rotation * Vector3(0.0f, 0.0f, halfExtents.z);
  // Half the size of the world-aligned box around the rotated one, as the sum of its axes'
  // absolute parts. Half extents (2, 1, 1) turned 90 degrees about z give (1, 2, 1).
  Vector3 bounds{std::abs(x.x) + std::abs(y.x) + std::abs(z.x), std::abs(x.y) + std::abs(y.y) + std::abs(z.y),
                 std::abs(x.z) + std::abs(y.z) + std::abs(z.z)};
  return {&box, frame.TransformPoint(box.center), rotation, halfExtents, bounds, box.gameObject().layer};
}

void PhysicsWorld::Reattach(Collider& collider) {
  // Going through removal forgets the contacts, so a pair that still touches after the change gets
  // an enter message again, not a stay.
  RemoveCollider(collider);
  AddCollider(collider);
}

void PhysicsWorld::AddStandalone(Collider& collider) {
  if (!collider.object_) {
    collider.object_ = std::make_unique<btCollisionObject>();
    collider.object_->setUserPointer(&collider);
    collider.object_->setUserIndex(PhysicsTags::kCollider);
  }
  btCollisionObject& object = *collider.object_;
  // Having a broadphase handle means being in the world, so a second call changes nothing. Past
  // this line the world does not hold the shape, which is what RefreshShape requires.
  if (object.getBroadphaseHandle()) return;
  collider.RefreshShape();
  object.setCollisionShape(collider.shape_.get());

  Rigidbody* body = collider.body_;
  int motion = body ? PhysicsTags::kMovingBody | (body->isKinematic ? 0 : PhysicsTags::kDynamic) : 0;
  if (collider.isTrigger) motion |= PhysicsTags::kTrigger;
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (collider.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  // An object that follows a body is kinematic because its pose is set from the transform, not by
  // the solver.
  flags |= body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  object.setCollisionFlags(flags);
  object.setUserIndex2(motion);
  object.setFriction(collider.material.dynamicFriction);
  object.setRestitution(collider.material.bounciness);

  Vector3 position;
  Quaternion rotation;
  collider.WorldPose(position, rotation);
  object.setWorldTransform(BulletConvert::ToBt(position, rotation.normalized()));
  collider.lastPosition_ = position;
  collider.lastRotation_ = rotation;

  int layer = collider.gameObject().layer;
  // Layer bits are handed over here and not read again by Bullet, so a later change of layer means
  // removing and adding the object.
  dynamics_->addCollisionObject(&object, static_cast<int>(FilterGroup(layer)), LayerCollisionMask(layer));
  // Bullet skips a pair when both sides are inactive. A collider following a body must stay active
  // to notice sleeping objects, while a static one can rest and leave the decision to the other
  // side.
  object.forceActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  collider.appliedLayer_ = layer;
  collider.appliedMotion_ = motion;
  // Sleeping bodies would not notice a collider that appears among them.
  WakeOverlapping(&object);
}

void PhysicsWorld::RemoveStandalone(Collider& collider) {
  if (!collider.object_ || !collider.object_->getBroadphaseHandle()) return;
  // This has to come before the removal, which destroys the manifolds that tell who was touching.
  // A sleeping body would otherwise stay floating where its support was.
  WakeTouching(collider.object_.get());
  dynamics_->removeCollisionObject(collider.object_.get());
}

void PhysicsWorld::RefreshCollider(Collider& collider) {
  // The same test decides everywhere whether a collider lives in the body's shape: it has a body,
  // was not filed as a trigger and can move.
  if (collider.body_ && !collider.appliedTrigger_ && collider.canMove()) {
    collider.body_->Prepare();
  } else {
    SyncStandalone(collider);
  }
}

void PhysicsWorld::AddJoint(FixedJoint& joint) {
  if (joint.world_) return;
  joint.world_ = this;
  joints_.push_back(&joint);
}

void PhysicsWorld::RemoveJoint(FixedJoint& joint) {
  if (joint.world_ != this) return;
  joint.Disengage();
  joint.world_ = nullptr;
  joints_.erase(std::remove(joints_.begin(), joints_.end(), &joint), joints_.end());
}

void PhysicsWorld::ReleaseJointsOf(Rigidbody& body) {
  for (FixedJoint* joint : joints_) {
    // A joint is released whichever end the body is on. It stays registered, and Sync decides in a
    // later step whether it can engage again.
    if (joint->engagedOwn_ == &body || joint->engagedOther_ == &body) joint->Disengage();
  }
}

// --- waking ---------------------------------------------------------------------------------------

void PhysicsWorld::WakeTouching(const btCollisionObject* object) {
  if (!object || !object->getBroadphaseHandle()) return;
  int count = dispatcher_->getNumManifolds();
  for (int i = 0; i < count; ++i) {
    btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
    const btCollisionObject* other = nullptr;
    if (manifold->getBody0() == object) other = manifold->getBody1();
    if (manifold->getBody1() == object) other = manifold->getBody0();
    // Bullet may list the pair in either order, hence the two comparisons above. Static and
    // kinematic objects are left alone, as they do not fall asleep on a support.
    if (other && !other->isStaticOrKinematicObject()) const_cast<btCollisionObject*>(other)->activate(true);
  }
}

void PhysicsWorld::WakeOverlapping(const btCollisionObject* object) {
  struct Waker : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
      auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
      if (!other->isStaticOrKinematicObject()) other->activate(true);
      // Returning true lets the search go on to the remaining overlaps.
      return true;
    }
  } waker;
  btVector3 low;
  btVector3 high;
  // The box is worked out from the shape and pose, so it is right even before Bullet has refreshed
  // its own copy.
  object->getCollisionShape()->getAabb(object->getWorldTransform(), low, high);
  broadphase_->aabbTest(low, high, waker);
}

// --- the step -------------------------------------------------------------------------------------

void PhysicsWorld::OnFixedStep(Scene&, float step) { Simulate(step); }

void PhysicsWorld::Simulate(float step) {
  // Written as a negation so that NaN is refused along with zero and negative steps.
  if (!(step > 0.0f)) return;
  float piece = fixedTimeStep > 0.0f ? fixedTimeStep : step;
  // The small allowance stops rounding from adding a piece when the step is a near exact multiple.
  // With fixedTimeStep 0.02, a step of 0.05 gives ceil(2.499) = 3 pieces of about 0.0167 each.
  int pieces = static_cast<int>(std::ceil(step / piece - 1e-3f));
  pieces = std::max(pieces, 1);
  // Past the guard the world runs slow rather than taking steps too long to be stable.
  float dt = pieces > maxSubSteps ? piece : step / static_cast<float>(pieces);
  // With fixedTimeStep 0.02 and maxSubSteps 4, a step of 0.2 asks for 10 pieces but runs 4 of
  // 0.02. The other 0.12 seconds are dropped, not carried over.
  pieces = std::clamp(pieces, 1, std::max(maxSubSteps, 1));
  for (int i = 0; i < pieces; ++i) Step(dt, i == 0);
}

void PhysicsWorld::Step(float dt, bool firstPiece) {
  // Runs before SyncColliders, which is what files the colliders again after their layers were
  // reset.
  if (filtersDirty_) RefreshFilters();
  dynamics_->setGravity(BulletConvert::ToBt(gravity));
  btContactSolverInfo& info = dynamics_->getSolverInfo();
  info.m_numIterations = std::max(solverIterations, 1);
  info.m_restitutionVelocityThreshold = bounceThreshold;

  SyncColliders();
  BeginFramePass();
  // Bodies take the moves made through their transforms before the guards read them: a guard
  // that met a wall at the old pose would move the body back there and undo a teleport (a
  // flicked die lifted from beside a wall stayed on the floor and slid off on the face it
  // rested on).
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    bodies_[i]->Prepare();
    bodies_[i]->SyncFromTransform();
  }
  RunGuards(dt);
  for (std::size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->BeforeStep(dt, firstPiece);
  // From here on joints and handlers may move transforms, so a remembered parent frame could be
  // out of date.
  framesCached_ = false;
  for (std::size_t i = 0; i < joints_.size(); ++i) joints_[i]->Sync(dt);

  // With zero sub-steps Bullet takes exactly one step of dt and neither accumulates time nor
  // interpolates. Simulate has already done the dividing.
  dynamics_->stepSimulation(dt, 0, dt);

  // Poses are written before any message goes out, so handlers see the scene as it stands after
  // the step.
  WriteBackPoses();
  ReportBrokenJoints();
  CollectContacts();
  DeliverContactEvents();
}

void PhysicsWorld::SyncColliders() {
  for (std::size_t i = 0; i < colliders_.size(); ++i) {
    Collider& collider = *colliders_[i];
    // A trigger and a solid collider are held in different places, so a switch of isTrigger needs
    // a full removal and return.
    if (collider.isTrigger != collider.appliedTrigger_) {
      Reattach(collider);
      continue;
    }
    bool partOfBody = collider.body_ && !collider.appliedTrigger_ && collider.canMove();
    if (!partOfBody) {
      SyncStandalone(collider);
    } else if (&collider.gameObject() != &collider.body_->gameObject() &&
               Collider::FindBodyFor(collider.gameObject()) != collider.body_) {
      Reattach(collider);  // moved to another body, or off it
    }
  }
}

void PhysicsWorld::SyncStandalone(Collider& collider) {
  Rigidbody* body = Collider::FindBodyFor(collider.gameObject());
  if (body && !body->inWorld_) body = nullptr;
  if (body != collider.body_ && !(collider.body_ && !collider.body_->inWorld_)) {
    Reattach(collider);
    return;
  }
  if (collider.body_ && !collider.body_->inWorld_) collider.body_ = nullptr;
  if (collider.body_ && !collider.appliedTrigger_ && collider.canMove()) return;  // joined the body's shape

  int motion = collider.body_ ? PhysicsTags::kMovingBody | (collider.body_->isKinematic ? 0 : PhysicsTags::kDynamic) : 0;
  if (collider.appliedTrigger_) motion |= PhysicsTags::kTrigger;
  bool inBroadphase = collider.object_ && collider.object_->getBroadphaseHandle();
  // Shape, motion flags and layer are all fixed when the object is added, so a difference in any
  // of them means filing it again. A move alone takes the cheaper path below.
  bool refile = !inBroadphase || collider.ShapeOutdated() || motion != collider.appliedMotion_ ||
                collider.gameObject().layer != collider.appliedLayer_;
  if (refile) {
    RemoveStandalone(collider);
    AddStandalone(collider);
    staticPosesStale_ = true;
    return;
  }
  Vector3 position;
  Quaternion rotation;
  collider.WorldPose(position, rotation);
  // An unmoved collider must leave here, or the waking below would keep everything resting on it
  // from falling asleep.
  if (position == collider.lastPosition_ && rotation == collider.lastRotation_) return;
  staticPosesStale_ = true;
  btCollisionObject& object = *collider.object_;
  // Waking happens twice: now for what rested on the old pose, and after the move for what the new
  // pose runs into.
  WakeTouching(&object);
  object.setWorldTransform(BulletConvert::ToBt(position, rotation.normalized()));
  // Automatic box updates are off for inactive objects, so without this call the broadphase would
  // still look for the collider at its old place.
  dynamics_->updateSingleAabb(&object);
  WakeOverlapping(&object);
  collider.lastPosition_ = position;
  collider.lastRotation_ = rotation;
}

void PhysicsWorld::WriteBackPoses() {
  // Parents first, so that a child body's pose is not shifted by its parent's write.
  auto deeper = [](const Rigidbody* a, const Rigidbody* b) { return a->hierarchyDepth() < b->hierarchyDepth(); };
  // The order seldom needs repair, so it is checked first. The stable sort keeps bodies of equal
  // depth in their previous order, which helps siblings stay together for FrameOf.
  if (!std::is_sorted(bodies_.begin(), bodies_.end(), deeper)) std::stable_sort(bodies_.begin(), bodies_.end(), deeper);
  BeginFramePass();
  for (Rigidbody* body : bodies_) body->WriteBack();
  framesCached_ = false;
}

void PhysicsWorld::BeginFramePass() {
  frame_.parent = nullptr;
  framesCached_ = true;
}

const PhysicsWorld::ParentFrame& PhysicsWorld::FrameOf(const Transform& parent) {
  // Bodies of one parent come one after another: one frame is kept, within a pass only,
  // since code may move anything between passes.
  if (framesCached_ && frame_.parent == &parent) return frame_;
  // Outside a pass the parent stays null, so the next call cannot match and reads the transform
  // again.
  frame_.parent = framesCached_ ? &parent : nullptr;
  frame_.position = parent.position();
  frame_.rotation = parent.rotation();
  frame_.scale = parent.lossyScale();
  // The matrix is left out until ToLocal asks for it, since callers may need just the pose and
  // scale.
  frame_.hasToLocal = false;
  frame_.of = &parent;
  return frame_;
}

const Matrix4x4& PhysicsWorld::ToLocal(const ParentFrame& frame) {
  // Expects the frame that FrameOf returned last: the result is stored in and returned from
  // frame_, so an older copy would receive the matrix of another parent.
  if (!frame.hasToLocal) {
    frame_.toLocal = frame.of->worldToLocalMatrix();
    frame_.hasToLocal = true;
  }
  return frame_.toLocal;
}

void PhysicsWorld::ForgetFramesUnder(const Transform& moved) {
  // Needed when a transform above the remembered parent is written during a pass, as the kept
  // position, rotation and scale would then be wrong.
  if (frame_.parent && frame_.parent->IsChildOf(moved)) frame_.parent = nullptr;
}

void PhysicsWorld::ReportBrokenJoints() {
  for (std::size_t i = 0; i < joints_.size(); ++i) {
    FixedJoint* joint = joints_[i];
    if (!joint->CheckBroken()) continue;
    // The handler may destroy the joint itself. The Ref then reads null and the second Destroy is
    // skipped.
    Ref<FixedJoint> alive(joint);
    // The argument is the joint's limit as a float inside std::any, so a handler has to take a
    // float.
    joint->gameObject().SendMessage("OnJointBreak", std::any(joint->breakForce));
    if (FixedJoint* still = alive.get()) scene_.Destroy(still);
  }
}

// --- contacts -------------------------------------------------------------------------------------

void PhysicsWorld::CollectContacts() {
  newContacts_.Clear();
  std::vector<Contact>& found = newContacts_.contacts;
  int count = dispatcher_->getNumManifolds();
  for (int i = 0; i < count; ++i) {
    btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
    // Points of one manifold belong to one pair of colliders, or to a few for compound bodies.
    std::size_t firstOfManifold = found.size();
    for (int p = 0; p < manifold->getNumContacts(); ++p) {
      const btManifoldPoint& point = manifold->getContactPoint(p);
      // Bullet keeps points for shapes that are near but apart. A gap of 0.005 still counts as
      // touching, one of 0.02 does not.
      if (point.getDistance() > kContactOffset) continue;
      Collider* first = ColliderOf(manifold->getBody0(), point.m_index0);
      Collider* second = ColliderOf(manifold->getBody1(), point.m_index1);
      if (!first || !second || first == second || !first->inWorld_ || !second->inWorld_) continue;
      // Putting the lower number first gives a pair the same key whichever way round Bullet
      // reports it, which the comparison with the previous step relies on.
      bool swapped = second->physicsId_ < first->physicsId_;
      Collider* a = swapped ? second : first;
      Collider* b = swapped ? first : second;
      ContactKey key{a->physicsId_, b->physicsId_};
      // Just the contacts of this manifold are searched, which keeps the search short. The same
      // pair found in another manifold is merged later by SortByKey.
      auto same = std::find_if(found.begin() + static_cast<std::ptrdiff_t>(firstOfManifold), found.end(),
                               [&](const Contact& contact) { return contact.key == key; });
      Contact* contact = same != found.end() ? &*same : nullptr;
      if (!contact) {
        contact = &found.emplace_back();
        contact->key = key;
        contact->a = a;
        contact->b = b;
        contact->trigger = a->appliedTrigger_ || b->appliedTrigger_;
        contact->sleeping = Asleep(*a) && Asleep(*b);
        contact->relativeVelocity = VelocityBeforeStep(*b) - VelocityBeforeStep(*a);
      }
      // Trigger messages carry the other collider and nothing else, so no points are gathered for
      // them.
      if (contact->trigger) continue;
      // Bullet's normal points from body 1 towards body 0.
      Vector3 towardsFirst = BulletConvert::FromBt(point.m_normalWorldOnB);
      Vector3 where = BulletConvert::FromBt((point.m_positionWorldOnA + point.m_positionWorldOnB) * 0.5f);
      // Points are stored as collider a sees them, with the normal towards a. When a is Bullet's
      // second object the normal has to be turned round.
      contact->points.Add({where, swapped ? -towardsFirst : towardsFirst, point.getDistance(), a, b});
    }
  }
  SortByKey(newContacts_);
}

void PhysicsWorld::SortByKey(ContactSet& set) {
  set.order.resize(set.contacts.size());
  for (std::size_t i = 0; i < set.order.size(); ++i) set.order[i] = static_cast<std::uint32_t>(i);
  // Indices are sorted instead of the contacts, which are large because they hold their points
  // inline.
  std::sort(set.order.begin(), set.order.end(),
            [&](std::uint32_t x, std::uint32_t y) { return set.contacts[x].key < set.contacts[y].key; });
  // Manifolds of one compound pair are merged into the first.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < set.order.size(); ++i) {
    Contact& contact = set.contacts[set.order[i]];
    if (kept > 0) {
      Contact& previous = set.contacts[set.order[kept - 1]];
      if (previous.key == contact.key) {
        for (const ContactPoint& point : contact.points) previous.points.Add(point);
        // Clearing both colliders marks the merged entry as void. Its index is also left out of
        // the order: keys (1,2), (1,2), (1,3) leave two entries.
        contact.a = contact.b = nullptr;
        continue;
      }
    }
    set.order[kept++] = set.order[i];
  }
  set.order.resize(kept);
}

void PhysicsWorld::DeliverContactEvents() {
  // Walk the old and the new contacts in key order together: new only = enter, both =
  // stay, old only = exit.
  std::swap(contacts_, newContacts_);
  // After the swap the names are crossed: contacts_ holds this step's result and newContacts_ the
  // previous one.
  const ContactSet& now = contacts_;
  const ContactSet& before = newContacts_;
  pending_.clear();
  auto queue = [&](Event event, const Contact& contact) {
    // One entry for each side of the contact. All are queued before the first is sent, so handlers
    // cannot disturb the comparison of the two lists.
    pending_.push_back({event, &contact, false});
    pending_.push_back({event, &contact, true});
  };
  std::size_t o = 0;
  std::size_t n = 0;
  while (o < before.order.size() || n < now.order.size()) {
    const Contact* old = o < before.order.size() ? &before.contacts[before.order[o]] : nullptr;
    const Contact* current = n < now.order.size() ? &now.contacts[now.order[n]] : nullptr;
    // An old key below the current one cannot appear later in the sorted new list, so it has
    // ended. Old (1,2), (1,3) against new (1,3), (2,3) gives exit, stay, enter.
    if (old && (!current || old->key < current->key)) {
      if (old->a) queue(old->trigger ? Event::TriggerExit : Event::CollisionExit, *old);
      ++o;
    } else if (current && (!old || current->key < old->key)) {
      queue(current->trigger ? Event::TriggerEnter : Event::CollisionEnter, *current);
      ++n;
    } else {
      // There is no stay message for triggers, and a contact whose sides are both asleep is passed
      // over in silence.
      if (!current->trigger && !current->sleeping) queue(Event::CollisionStay, *current);
      ++o;
      ++n;
    }
  }

  delivering_ = true;
  for (const PendingEvent& event : pending_) {
    // An earlier handler may have voided this contact through ForgetContactsOf.
    if (event.contact->a) Deliver(event);
  }
  delivering_ = false;
  pending_.clear();
  // The old contacts can be released now, as the queue that pointed into them is empty.
  newContacts_.Clear();
  DropForgotten(contacts_);
}

void PhysicsWorld::DropForgotten(ContactSet& set) {
  // Just the index goes. The contact itself stays in its vector, so pointers to other contacts
  // remain valid.
  std::erase_if(set.order, [&](std::uint32_t index) { return set.contacts[index].a == nullptr; });
}

Collision PhysicsWorld::CollisionFor(const Contact& contact, bool toB) {
  // Contacts are stored from the side of a. For b the velocity and normals are negated and the two
  // colliders of each point swapped.
  Collider* other = toB ? contact.a : contact.b;
  Collision collision{&other->gameObject(), other, other->attachedRigidbody(),
                      toB ? -contact.relativeVelocity : contact.relativeVelocity, {}};
  for (const ContactPoint& point : contact.points) {
    collision.contacts.Add(toB ? ContactPoint{point.point, -point.normal, point.separation, point.otherCollider,
                                              point.thisCollider}
                               : point);
  }
  return collision;
}

void PhysicsWorld::Deliver(const PendingEvent& event) {
  const Contact& contact = *event.contact;
  Collider& receiver = event.toB ? *contact.b : *contact.a;
  GameObject* targets[2] = {&receiver.gameObject(), nullptr};
  // A collider on a child object reports to its own object and also to the object carrying the
  // body. When they are the same, the message goes out once.
  if (Rigidbody* body = receiver.body_; body && &body->gameObject() != targets[0]) targets[1] = &body->gameObject();
  const char* name = kEventNames[static_cast<int>(event.event)];
  // Relies on the three collision events coming before the trigger events in the enum.
  bool withCollision = event.event <= Event::CollisionExit;
  for (GameObject* target : targets) {
    // A handler may have switched off or destroyed either side.
    if (!target || !contact.a) return;
    // Asked first because building the Collision copies all contact points, which is wasted when
    // no component listens.
    if (!Handles(*target, event.event)) continue;
    if (withCollision) {
      Collision collision = CollisionFor(contact, event.toB);
      // The surfaces have parted, so the old points are withheld while the relative velocity is
      // still passed on.
      if (event.event == Event::CollisionExit) collision.contacts.Clear();
      target->SendMessage(name, std::any(collision));
    } else {
      target->SendMessage(name, std::any(event.toB ? contact.a : contact.b));
    }
  }
}

bool PhysicsWorld::Handles(const GameObject& object, Event event) {
  std::uint8_t bit = static_cast<std::uint8_t>(1u << static_cast<int>(event));
  for (const auto& component : object.components()) {
    const MessageTable* table = &component->messages();
    auto found = handledEvents_.find(table);
    // The answer is worked out once per message table and then reused, so a table must hold its
    // handlers by its first use. One with OnCollisionEnter and OnTriggerExit is stored as 1 + 16 =
    // 17.
    if (found == handledEvents_.end()) {
      std::uint8_t handled = 0;
      for (int i = 0; i < 5; ++i) {
        if (table->Find(kEventNames[i])) handled |= static_cast<std::uint8_t>(1u << i);
      }
      found = handledEvents_.emplace(table, handled).first;
    }
    if (found->second & bit) return true;
  }
  return false;
}

void PhysicsWorld::ForgetContactsOf(Collider& collider) {
  for (ContactSet* set : {&contacts_, &newContacts_}) {
    for (Contact& contact : set->contacts) {
      // Both pointers are cleared together, which is why testing a alone is enough elsewhere to
      // tell a void contact.
      if (contact.a == &collider || contact.b == &collider) contact.a = contact.b = nullptr;
    }
  }
  // During delivery the sweep is left to DeliverContactEvents, which does it once after the last
  // message.
  if (!delivering_) DropForgotten(contacts_);
}

// --- queries --------------------------------------------------------------------------------------

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, RayHit& hit) {
  Vector3 unit = direction.normalized();
  // A zero direction cannot be normalized to unit length and is refused here.
  if (maxDistance <= 0.0f || unit.sqrMagnitude() == 0.0f) return false;
  // An infinite distance is allowed by callers, but Bullet needs a finite end point for the ray.
  float reach = std::min(maxDistance, Collider::kFarthestRay);
  btVector3 from = BulletConvert::ToBt(origin);
  btVector3 to = BulletConvert::ToBt(origin + unit * reach);

  struct Nearest : btCollisionWorld::ClosestRayResultCallback {
    Nearest(const btVector3& start, const btVector3& end, int mask)
        : ClosestRayResultCallback(start, end), layerMask(mask) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return (proxy->m_collisionFilterGroup & layerMask) != 0;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
      int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
      Collider* found = ColliderOf(result.m_collisionObject, child);
      // The test above sees the layer of the whole object, while a child of a compound may have
      // its own. Returning the current fraction ignores this hit and lets the ray find something
      // behind it.
      if (!found || !(layerMask & (1 << found->gameObject().layer))) return m_closestHitFraction;
      collider = found;
      return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    int layerMask;
    Collider* collider = nullptr;
  } nearest(from, to, layerMask);

  dynamics_->rayTest(from, to, nearest);
  if (!nearest.hasHit() || !nearest.collider) return false;
  hit.point = BulletConvert::FromBt(nearest.m_hitPointWorld);
  hit.normal = BulletConvert::FromBt(nearest.m_hitNormalWorld).normalized();
  // The fraction runs from 0 to 1 along the ray: 0.2 with a reach of 50 is a distance of 10.
  hit.distance = nearest.m_closestHitFraction * reach;
  hit.collider = nearest.collider;
  return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, int layerMask) {
  std::vector<Collider*> found;
  // Refuses NaN as well as negative radii.
  if (!(radius >= 0.0f)) return found;
  // A radius of zero asks for the colliders at a point, for which a tiny sphere stands in.
  btSphereShape sphere(std::max(radius, 1e-6f));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), BulletConvert::ToBt(center)));

  struct Overlaps : btCollisionWorld::ContactResultCallback {
    Overlaps(const btCollisionObject* self, int mask, std::vector<Collider*>& out)
        : probe(self), layerMask(mask), colliders(out) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return (proxy->m_collisionFilterGroup & layerMask) != 0;
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                             const btCollisionObjectWrapper* wrap1, int, int) override {
      // A positive distance means the shapes are close but do not overlap.
      if (point.getDistance() > 0.0f) return 0;
      // Bullet may pass the probe on either side, so the other wrapper is picked by comparing
      // objects. Its shape is the child that was hit when the object is a compound.
      const btCollisionObjectWrapper* other = wrap0->getCollisionObject() == probe ? wrap1 : wrap0;
      auto* collider = static_cast<Collider*>(other->getCollisionShape()->getUserPointer());
      if (collider && !(layerMask & (1 << collider->gameObject().layer))) return 0;
      // One collider can yield several contact points, and is listed once.
      if (collider && std::find(colliders.begin(), colliders.end(), collider) == colliders.end()) {
        colliders.push_back(collider);
      }
      return 0;
    }
    const btCollisionObject* probe;
    int layerMask;
    std::vector<Collider*>& colliders;
  } overlaps(&probe, layerMask, found);

  dynamics_->contactTest(&probe, overlaps);
  return found;
}

}  // namespace engine
