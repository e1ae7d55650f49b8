/*
 * Ties a collider's lifetime to the physics world and keeps its Bullet shape in step with its
 * settings and scale. Enabling registers it with the world; disabling or destroying takes it out.
 * Queries first call EnsureShape, which rebuilds an outdated shape, and then take the pose from
 * the transform, so they see the object as it stands now. Rays against boxes use a slab test,
 * while other shapes go through Bullet.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Out of line: the Bullet members are complete only here.
Collider::Collider() = default;

Collider::~Collider() {
  if (world_) world_->RemoveCollider(*this);
}

void Collider::OnEnable() { PhysicsWorld::Install(scene()).AddCollider(*this); }

void Collider::OnDisable() {
  if (world_) world_->RemoveCollider(*this);
}

void Collider::OnDestroy() {
  if (world_) world_->RemoveCollider(*this);
}

// In the world the recorded body is the answer; outside it the hierarchy is searched afresh.
Rigidbody* Collider::attachedRigidbody() const {
  if (inWorld_) return body_;
  return FindBodyFor(gameObject());
}

Rigidbody* Collider::FindBodyFor(const GameObject& object) {
  // Starts at the object itself and passes over inactive bodies, so a disabled Rigidbody on a
  // child leaves the collider to an active one higher up.
  for (const Transform* current = &object.transform(); current; current = current->parent()) {
    if (Rigidbody* body = current->gameObject().GetComponent<Rigidbody>(); body && body->isActiveAndEnabled()) {
      return body;
    }
  }
  return nullptr;
}

bool Collider::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RayHit& hit) {
  Vector3 unit = direction.normalized();
  if (!isActiveAndEnabled() || maxDistance <= 0.0f || unit.sqrMagnitude() == 0.0f) return false;
  EnsureShape();
  if (!shape_) return false;

  Vector3 position;
  Quaternion rotation;
  WorldPose(position, rotation);
  float reach = std::min(maxDistance, kFarthestRay);
  if (shape_->getShapeType() == BOX_SHAPE_PROXYTYPE) {
    // The margin lies inside the box, so this gives back the full half extents.
    const btVector3 half = static_cast<const btBoxShape*>(shape_.get())->getHalfExtentsWithMargin();
    return RaycastBox(BulletConvert::FromBt(half), position, rotation, origin, unit, reach, hit);
  }
  btTransform pose = BulletConvert::ToBt(position, rotation);
  btTransform from(btQuaternion::getIdentity(), BulletConvert::ToBt(origin));
  btTransform to(btQuaternion::getIdentity(), BulletConvert::ToBt(origin + unit * reach));

  // A temporary object carries the shape, so the cast needs no registration in a world and tests
  // this collider alone.
  btCollisionObject probe;
  probe.setCollisionShape(shape_.get());
  probe.setWorldTransform(pose);
  btCollisionWorld::ClosestRayResultCallback result(from.getOrigin(), to.getOrigin());
  btCollisionWorld::rayTestSingle(from, to, &probe, shape_.get(), pose, result);
  if (!result.hasHit()) return false;

  hit.point = BulletConvert::FromBt(result.m_hitPointWorld);
  hit.normal = BulletConvert::FromBt(result.m_hitNormalWorld).normalized();
  // The fraction runs along the clamped ray: 0.25 of a reach of 40 is a distance of 10.
  hit.distance = result.m_closestHitFraction * reach;
  hit.collider = this;
  return true;
}

// The slab test in the box's own frame: exact and much cheaper than a general convex cast.
bool Collider::RaycastBox(Vector3 half, Vector3 position, Quaternion rotation, Vector3 origin, Vector3 unit, float reach,
                          RayHit& hit) {
  Quaternion toLocal = Quaternion::Inverse(rotation);
  Vector3 start = toLocal * (origin - position);
  Vector3 direction = toLocal * unit;
  const float starts[3] = {start.x, start.y, start.z};
  const float directions[3] = {direction.x, direction.y, direction.z};
  const float halves[3] = {half.x, half.y, half.z};
  float enter = 0.0f;
  float leave = reach;
  int enterAxis = -1;
  for (int axis = 0; axis < 3; ++axis) {
    // A ray parallel to this pair of faces cannot cross them: it misses if it starts outside them,
    // otherwise this axis sets no limit.
    if (std::fabs(directions[axis]) < 1e-12f) {
      if (std::fabs(starts[axis]) > halves[axis]) return false;
      continue;
    }
    float near = (-halves[axis] - starts[axis]) / directions[axis];
    float far = (halves[axis] - starts[axis]) / directions[axis];
    if (near > far) std::swap(near, far);
    // With half extent 1, start -5 and direction +1, near is 4 and far is 6, so the ray enters at
    // 4 through the face whose normal is -1. A box behind the start has a negative far, which
    // makes leave drop below enter.
    if (near > enter) {
      enter = near;
      enterAxis = axis;
    }
    leave = std::min(leave, far);
    if (enter > leave) return false;
  }
  if (enterAxis < 0) return false;  // the ray starts inside
  float outward = directions[enterAxis] > 0.0f ? -1.0f : 1.0f;
  Vector3 normal = enterAxis == 0 ? Vector3(outward, 0, 0) : enterAxis == 1 ? Vector3(0, outward, 0) : Vector3(0, 0, outward);
  hit.point = origin + unit * enter;
  hit.normal = rotation * normal;
  hit.distance = enter;
  hit.collider = this;
  return true;
}

Bounds Collider::bounds() {
  EnsureShape();
  if (!shape_) return Bounds(transform().position(), Vector3::zero());
  Vector3 position;
  Quaternion rotation;
  WorldPose(position, rotation);
  btVector3 low;
  btVector3 high;
  shape_->getAabb(BulletConvert::ToBt(position, rotation), low, high);
  return Bounds::FromMinMax(BulletConvert::FromBt(low), BulletConvert::FromBt(high));
}

// A registered shape may be part of a body, so its rebuild goes through the world; an unregistered
// one can be replaced directly.
void Collider::EnsureShape() {
  if (inWorld_) {
    world_->RefreshCollider(*this);
  } else {
    RefreshShape();
  }
}

// The scale is compared apart from the key, so subclasses need not include it in shapeKey.
bool Collider::ShapeOutdated() const {
  return !shape_ || shapeKey() != builtKey_ || transform().lossyScale() != builtScale_;
}

bool Collider::RefreshShape() {
  if (!ShapeOutdated()) return false;
  Vector3 scale = transform().lossyScale();
  ShapeKey key = shapeKey();
  std::unique_ptr<btCollisionShape> built = BuildShape(scale);
  built->setUserPointer(this);
  // The collision object gets the new shape before the assignment below destroys the old one, so
  // its raw pointer never dangles.
  if (object_) object_->setCollisionShape(built.get());
  shape_ = std::move(built);
  builtKey_ = key;
  builtScale_ = scale;
  return true;
}

void Collider::WorldPose(Vector3& position, Quaternion& rotation) const {
  const Transform& own = transform();
  rotation = own.rotation();
  Vector3 center = shapeCenter();
  // The center is in local units, so TransformPoint has to apply the object's scale and rotation
  // to it.
  position = center == Vector3::zero() ? own.position() : own.TransformPoint(center);
}

}  // namespace engine
