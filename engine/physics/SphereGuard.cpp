#include "engine/physics/SphereGuard.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void SphereGuard::FixedUpdate() {
  PhysicsWorld* world = PhysicsWorld::Of(scene());
  Rigidbody* body = gameObject().GetComponentInParent<Rigidbody>();
  if (!world || !body || body->isKinematic || body->IsSleeping()) return;
  Vector3 start = body->position();
  Vector3 centre = start;
  for (const PhysicsWorld::StaticBox& box : world->StaticBoxes()) {
    if (layerMask & (1 << box.layer)) Meet(*body, centre, box, world->fixedTimeStep, world->bounceThreshold);
  }
  if (centre != start) body->MovePosition(centre);
}

void SphereGuard::Meet(Rigidbody& body, Vector3& centre, const PhysicsWorld::StaticBox& box, float step,
                       float bounceThreshold) const {
  Vector3 local = Quaternion::Inverse(box.rotation) * (centre - box.centre);
  Vector3 half = box.halfExtents;
  Vector3 inside{std::clamp(local.x, -half.x, half.x), std::clamp(local.y, -half.y, half.y),
                 std::clamp(local.z, -half.z, half.z)};
  Vector3 away = local - inside;
  float distance = away.magnitude();
  if (distance <= 1e-6f) return;  // the centre inside the box: no way out to push along
  Vector3 normal = box.rotation * (away / distance);
  float gap = distance - radius;
  Vector3 velocity = body.velocity();
  float approach = -Vector3::Dot(velocity, normal);
  if (gap > std::max(approach, 0.0f) * step) return;
  // In touch: out of the box if in it, up to it if it would be reached within the step.
  centre -= normal * gap;
  if (approach <= 0.0f) return;
  const PhysicsMaterial& surface = box.collider->material;
  float bounce = approach < bounceThreshold ? 0.0f
                                            : PhysicsMaterial::Combine(material.bounciness, material.bounceCombine,
                                                                       surface.bounciness, surface.bounceCombine);
  body.SetVelocity(velocity + normal * (approach * (1.0f + bounce)));
}

}  // namespace engine
