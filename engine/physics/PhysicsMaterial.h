#pragma once

namespace engine {

// How the values of two touching surfaces combine; when the two differ the later mode of
// this list wins (Average < Minimum < Multiply < Maximum).
enum class PhysicsMaterialCombine { Average, Minimum, Multiply, Maximum };

// Surface properties of a collider. The solver models one Coulomb friction coefficient per
// contact, the combined dynamicFriction; staticFriction is kept with the material's data
// but does not change the contact.
struct PhysicsMaterial {
  float dynamicFriction = 0.6f;
  float staticFriction = 0.6f;
  float bounciness = 0.0f;
  PhysicsMaterialCombine frictionCombine = PhysicsMaterialCombine::Average;
  PhysicsMaterialCombine bounceCombine = PhysicsMaterialCombine::Average;

  // The value two surfaces with these modes give.
  static float Combine(float a, PhysicsMaterialCombine modeA, float b, PhysicsMaterialCombine modeB);
};

}  // namespace engine
