#pragma once

namespace engine {

// How a force or torque given to a rigid body is applied.
enum class ForceKind {
  Force,           // continuous, over the next step, scaled by mass (N, N*m)
  Acceleration,    // continuous, over the next step, ignoring mass
  Impulse,         // at once: a change of momentum (or angular momentum)
  VelocityChange,  // at once: a change of velocity (or angular velocity), ignoring mass
};

}  // namespace engine
