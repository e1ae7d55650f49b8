#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Rigidbody;

// A sphere about its body's position that keeps the body off the static boxes of the
// layers in `layerMask`, with no shape of its own in the physics world. Before each physics
// step the sphere is tested against those boxes, and the body gets the contact a
// frictionless sphere would: pushed out along the box's normal, and its speed towards the
// box turned back with the combined bounciness (none below the world's bounce threshold).
// A box the sphere would reach within the step is met now: the body is set against it and
// turned back, so the sphere does not sink into a box at speed. The body's spin is left
// alone: the push goes through the centre.
//
// Cheaper than a second shape on the body: the body's broadphase box stays its own, and a
// handful of box tests per step replaces the pairs the larger sphere would bring. The world
// runs its enabled guards itself, at the start of each step.
class SphereGuard : public Component {
 public:
  float radius = 0.5f;
  int layerMask = 0;
  PhysicsMaterial material;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;

  // Keeps the body off `boxes` for a step of `step` seconds.
  void Guard(const std::vector<PhysicsWorld::StaticBox>& boxes, float step, float bounceThreshold);
  // Meets one box: moves `centre` out of it or up to it and turns `velocity` back.
  void Meet(Vector3& centre, Vector3& velocity, const PhysicsWorld::StaticBox& box, float step,
            float bounceThreshold) const;

  PhysicsWorld* world_ = nullptr;
  Ref<Rigidbody> body_;
};

}  // namespace engine
