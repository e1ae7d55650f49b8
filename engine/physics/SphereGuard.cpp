/*
 * Corrects a body's position and velocity against static boxes by plain geometry. Enabling finds
 * the body and registers with the scene's world; Guard then carries one running centre and
 * velocity through Meet, so a later box sees what earlier ones changed, and the body is written at
 * the end.
 */
#include "engine/physics/SphereGuard.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void SphereGuard::OnEnable() {
  body_ = gameObject().GetComponentInParent<Rigidbody>();
  world_ = &PhysicsWorld::Install(scene());
  world_->AddGuard(*this);
}

void SphereGuard::OnDisable() {
  if (world_) world_->RemoveGuard(*this);
}

void SphereGuard::OnDestroy() {
  if (world_) world_->RemoveGuard(*this);
}

void SphereGuard::Guard(const std::vector<PhysicsWorld::StaticBox>& boxes, float step, float bounceThreshold) {
  if (!body_) body_ = gameObject().GetComponentInParent<Rigidbody>();
  Rigidbody* body = body_.get();
  if (!body || body->isKinematic || body->IsSleeping()) return;
  Vector3 start = body->position();
  Vector3 centre = start;
  Vector3 velocity = body->velocity();
  for (const PhysicsWorld::StaticBox& box : boxes) {
    if (!(layerMask & (1 << box.layer))) continue;
    // Out of reach of the box's bounds this step, whatever the direction.
    float reach = radius + velocity.magnitude() * step;
    // With radius 0.5, speed 10 and step 0.02 the reach is 0.7; it is worked out per box because
    // Meet may have changed the velocity.
    Vector3 off = centre - box.centre;
    if (std::abs(off.x) > box.bounds.x + reach || std::abs(off.y) > box.bounds.y + reach ||
        std::abs(off.z) > box.bounds.z + reach) {
      continue;
    }
    Meet(centre, velocity, box, step, bounceThreshold);
  }
  if (centre != start) body->MovePosition(centre);
  if (velocity != body->velocity()) body->SetVelocity(velocity);
}

void SphereGuard::Meet(Vector3& centre, Vector3& velocity, const PhysicsWorld::StaticBox& box, float step,
                       float bounceThreshold) const {
  Vector3 local = Quaternion::Inverse(box.rotation) * (centre - box.centre);
  Vector3 half = box.halfExtents;
  Vector3 inside{std::clamp(local.x, -half.x, half.x), std::clamp(local.y, -half.y, half.y),
                 std::clamp(local.z, -half.z, half.z)};
  // Clamping in the box's own axes gives its nearest point, so this vector leads from there to the
  // centre.
  Vector3 away = local - inside;
  float distance = away.magnitude();
  if (distance <= 1e-6f) return;  // the centre inside the box: no way out to push along
  Vector3 normal = box.rotation * (away / distance);
  float gap = distance - radius;
  float approach = -Vector3::Dot(velocity, normal);
  // At distance 0.6 and radius 0.5 the gap is 0.1; an approach of 10 covers 0.2 in a 0.02 step, so
  // the box is met.
  if (gap > std::max(approach, 0.0f) * step) return;
  // In touch: out of the box if in it, up to it if it would be reached within the step.
  centre -= normal * gap;
  if (approach <= 0.0f) return;
  const PhysicsMaterial& surface = box.collider->material;
  float bounce = approach < bounceThreshold ? 0.0f
                                            : PhysicsMaterial::Combine(material.bounciness, material.bounceCombine,
                                                                       surface.bounciness, surface.bounceCombine);
  // An approach of 4 with bounce 0.5 adds 6 along the normal, turning -4 into +2.
  velocity += normal * (approach * (1.0f + bounce));
}

}  // namespace engine
