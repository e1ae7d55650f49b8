#pragma once

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/core/Vector3.h"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace engine

// The die body: reads every frame which face points up and keeps a six-frame window of
// "still moving" verdicts, so the table can tell when the die rests on a readable face.
// Subclasses supply the face directions of their kind through HitVector.
class Die : public engine::Component {
 public:
  // A die more than this off the face it reads is not lying on it but leaning, on another die
  // or a wall.
  static constexpr float kLeanDegrees = 15.0f;

  int value = 0;
  engine::Vector3 localHitNormalized;
  float validMargin = 0.45f;
  bool isLastRolling5 = false;
  bool isLastRolling4 = false;
  bool isLastRolling3 = false;
  bool isLastRolling2 = false;
  bool isLastRolling = false;
  bool isCurrentRolling = false;

  // The body is moving (either squared speed at least 0.01).
  bool rolling();
  // Probes the die's own collider straight down from above its centre; on a hit stores the
  // local direction of the surface point above the centre in localHitNormalized.
  bool localHit();
  // Sets value to the closest face within validMargin on every axis, 0 when none matches.
  void GetValue();
  bool valid(float t, float v) const;
  // Face direction of face `side` in the die's own coordinates; zero for no such face.
  virtual engine::Vector3 HitVector(int side) const;
  // Still with a recognised face for the current frame and the five before it; a die tilted
  // off the face it reads (balanced on an edge) must stay still longer, and one leaning more
  // than 15 degrees counts only once knocking it twice has not laid it flat. Once at
  // rest, a die stays so until it leaves its place or is thrown: a kick of the solver that
  // leaves it where it lies is not a move.
  bool IsRoolEnd() const;
  // Starts the spin-and-barrier phase that follows a throw: for 0.1 to 0.3 s the die gets a
  // spin impulse of rot's strength every frame, about a fresh axis every 4 frames; 1.2 s later the barrier
  // (joint) is switched off.
  void RollStart(engine::GameObject* joint, engine::Vector3 rot);

  void Update() override;

  // Applies one frame's verdict to the window (the per-frame step without the probe).
  void PushVerdict(bool isRolling);
  // Degrees between the up direction and the face read, at the last read.
  float TiltDegrees() const { return tiltDegrees_; }

 private:
  engine::Task CoWaitBarrierEnd(engine::Ref<engine::GameObject> joint, engine::Vector3 rot);
  engine::Rigidbody* body();
  void Nudge();
  engine::Collider* collider();
  bool LeftRestPlace() const;
  void KnockIfLeaning(bool stillWithFace);
  void HoldRestPlace();

  engine::Ref<engine::Rigidbody> body_;
  engine::Ref<engine::Collider> collider_;
  float tiltDegrees_ = 0.0f;  // between the up direction and the face read, at the last read
  int stillFrames_ = 0;       // consecutive frames at rest with a face
  int facelessStillFrames_ = 0;  // consecutive frames still without a face
  int leaningStillFrames_ = 0;   // consecutive frames still on a face far off up, since the last knock
  int leanKnocks_ = 0;           // knocks given to lay the die flat since its last throw
  bool atRest_ = false;          // came to rest and has kept its place since
  engine::Vector3 restPosition_;
  engine::Quaternion restRotation_;
};
