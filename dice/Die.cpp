#include "dice/Die.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RayHit.h"
#include "engine/physics/Rigidbody.h"

namespace {

constexpr float kRollingSqrSpeed = 0.01f;
// A die whose up direction is more than this off the face it reads is not lying on that
// face: balanced on an edge it reads the nearer of two faces (a d20 on an edge is 21 degrees
// off both) and may tip over long after six still frames, since an unstable balance grows
// out of rest slowly. Such a die counts as at rest only after kTiltedRestFrames still
// frames. Dice lying on a face are within about a degree of it, on the floor or on others.
constexpr float kLevelDegrees = 10.0f;
constexpr int kTiltedRestFrames = 30;
// A die leaning more than Die::kLeanDegrees off its face is knocked after a still half second
// as a faceless die is, at most kLeanKnocks times, and counts while leaning only when no knock
// laid it flat.
constexpr int kLeanKnocks = 2;
// A face whose summed differences from the probe reach this never matches.
constexpr float kMatchDistance = 1.0f;
// A die still for this many frames without a face is knocked free with this spin (rad/s).
constexpr int kNudgeFrames = 60;
constexpr float kNudgeSpin = 3.0f;
// A die at rest stays at rest while it keeps its place: closer than this share of its size
// to where it came to rest, and turned less than this. Lying still, a die is not left
// alone by the solver: at a physics step of 1/120 s the contacts of a hull on the floor
// kick it now and then for a step (up to 0.7 rad/s and 0.13 units/s, gone the next frame;
// in 30 of 40 rolls of a mixed set one die so kicked in the second after the result). By
// its speed alone such a die read no face for those frames, its mark hid and popped again
// and the counted total left it out, though it had not moved a hundredth of a unit.
constexpr float kRestDriftShare = 0.05f;
constexpr float kRestTurnDegrees = 2.0f;
constexpr float kSpinSecondsMin = 0.1f;
constexpr float kSpinSecondsMax = 0.3f;
// The spin phase gives the throw's spin strength about a fresh axis every kFramesPerSpinAxis
// frames.
// A spin about one axis for the whole phase (the throw's direction, as it was) keeps the face
// the die rested on in the path of its top, and a die that flies briefly and lands softly
// does not forget it: pressed and released in one frame, as the shake and the camera roll, a
// d6 came back to its last face in 39 % of 3,000 rolls (chance 16.7 %), a d8 in 29 %
// (12.5 %). A new axis every frame only jitters the die (at the speed limit of 30 rad/s it
// turns 0.5 rad a frame, and the steps partly undo each other): a flicked d6, which flies
// longest after the phase, still repeated 21 %. About 2 rad about each axis, a new axis every
// 4 frames, tumbles every kind at chance (6,000 rolls each).
constexpr int kFramesPerSpinAxis = 4;
constexpr float kBarrierSeconds = 1.2f;

engine::Vector3 NormalizedOrZero(engine::Vector3 v) {
  return v.magnitude() > 0.00001f ? v.normalized() : engine::Vector3::zero();
}

}  // namespace

engine::Rigidbody* Die::body() {
  if (!body_) body_ = gameObject().GetComponent<engine::Rigidbody>();
  return body_.get();
}

engine::Collider* Die::collider() {
  if (!collider_) {
    engine::Collider* found = gameObject().GetComponent<engine::MeshCollider>();
    collider_ = found ? found : gameObject().GetComponent<engine::Collider>();
  }
  return collider_.get();
}

bool Die::rolling() {
  engine::Rigidbody* rigidbody = body();
  if (!rigidbody) return false;
  return rigidbody->velocity().sqrMagnitude() >= kRollingSqrSpeed ||
         rigidbody->angularVelocity().sqrMagnitude() >= kRollingSqrSpeed;
}

bool Die::localHit() {
  engine::Collider* own = collider();
  if (!own) return false;
  float scale = transform().localScale.magnitude();
  engine::Vector3 up = engine::Vector3::up();
  engine::Vector3 origin = transform().position() + up * (2.0f * scale);
  engine::RayHit hit;
  if (!own->Raycast(origin, -up, 3.0f * scale, hit)) return false;
  engine::Vector3 local = transform().InverseTransformPoint(hit.point);
  localHitNormalized = local.magnitude() > 0.00001f ? local.normalized() : engine::Vector3::zero();
  return true;
}

bool Die::valid(float t, float v) const { return v - validMargin < t && t < v + validMargin; }

// Of the faces within the match box (and a summed difference below 1), the one nearest to up
// by angle. The summed differences alone, as they were, can prefer a farther face: a clear
// d20 leaning 20 degrees on another die read 14 while 6 was nearer to up (20 against 24
// degrees).
void Die::GetValue() {
  value = 0;
  float bestCosine = -2.0f;
  for (int side = 1;; ++side) {
    engine::Vector3 h = HitVector(side);
    if (h.sqrMagnitude() < 1e-10f) break;
    engine::Vector3 n = NormalizedOrZero(h);
    const engine::Vector3& hit = localHitNormalized;
    if (!valid(hit.x, n.x) || !valid(hit.y, n.y) || !valid(hit.z, n.z)) continue;
    float distance = std::fabs(hit.x - n.x) + std::fabs(hit.y - n.y) + std::fabs(hit.z - n.z);
    if (distance >= kMatchDistance) continue;
    float cosine = std::clamp(engine::Vector3::Dot(hit, n), -1.0f, 1.0f);
    if (cosine > bestCosine) {
      value = side;
      bestCosine = cosine;
      tiltDegrees_ = std::acos(cosine) * engine::MathUtil::Rad2Deg;
    }
  }
}

engine::Vector3 Die::HitVector(int) const { return engine::Vector3::zero(); }

bool Die::IsRoolEnd() const {
  bool window = !isLastRolling5 && !isLastRolling4 && !isLastRolling3 && !isLastRolling2 && !isLastRolling &&
                !isCurrentRolling;
  if (!window) return false;
  if (tiltDegrees_ <= kLevelDegrees) return true;
  if (tiltDegrees_ <= kLeanDegrees) return stillFrames_ >= kTiltedRestFrames;
  return leanKnocks_ >= kLeanKnocks && leaningStillFrames_ >= kTiltedRestFrames;
}

void Die::PushVerdict(bool isRolling) {
  isLastRolling5 = isLastRolling4;
  isLastRolling4 = isLastRolling3;
  isLastRolling3 = isLastRolling2;
  isLastRolling2 = isLastRolling;
  isLastRolling = isCurrentRolling;
  isCurrentRolling = isRolling;
  stillFrames_ = isRolling ? 0 : stillFrames_ + 1;
}

bool Die::LeftRestPlace() const {
  float drift = (transform().position() - restPosition_).magnitude();
  return drift > kRestDriftShare * transform().localScale.magnitude() ||
         engine::Quaternion::Angle(restRotation_, transform().rotation()) > kRestTurnDegrees;
}

void Die::Update() {
  if (atRest_ && !LeftRestPlace()) {
    PushVerdict(false);
    return;
  }
  atRest_ = false;
  bool verdict = true;
  if (rolling() || !localHit()) {
    value = 0;
  } else {
    GetValue();
    verdict = value == 0;
  }
  facelessStillFrames_ = verdict && !rolling() ? facelessStillFrames_ + 1 : 0;
  if (facelessStillFrames_ >= kNudgeFrames) Nudge();
  PushVerdict(verdict);
  KnockIfLeaning(!verdict);
  if (IsRoolEnd()) HoldRestPlace();
}

void Die::KnockIfLeaning(bool stillWithFace) {
  if (!stillWithFace || tiltDegrees_ <= kLeanDegrees) {
    leaningStillFrames_ = 0;
    if (stillWithFace) leanKnocks_ = 0;
    return;
  }
  if (++leaningStillFrames_ < kTiltedRestFrames || leanKnocks_ >= kLeanKnocks) return;
  ++leanKnocks_;
  leaningStillFrames_ = 0;
  Nudge();
}

void Die::HoldRestPlace() {
  atRest_ = true;
  restPosition_ = transform().position();
  restRotation_ = transform().rotation();
}

// A die still without a face leans or balances where it cannot rest: on an edge against a
// wall, or on another die. Asleep, the physics would hold it there for ever, and some such
// leans are stable: the roll would never end (in 20,000 rolls each, one d8, one 2d6 and one
// d12 roll froze so on the fitted arena). After a still second it is knocked free, as a hand
// would knock the table: a small spin about a level axis tips it onto a face.
void Die::Nudge() {
  facelessStillFrames_ = 0;
  engine::Rigidbody* rigidbody = body();
  if (!rigidbody || rigidbody->isKinematic) return;
  float angle = scene().random().Range(0.0f, 360.0f) * engine::MathUtil::Deg2Rad;
  engine::Vector3 axis(std::cos(angle), 0.0f, std::sin(angle));
  rigidbody->AddTorque(axis * kNudgeSpin, engine::ForceKind::VelocityChange);
}

void Die::RollStart(engine::GameObject* joint, engine::Vector3 rot) {
  atRest_ = false;
  leanKnocks_ = 0;
  StartTask(CoWaitBarrierEnd(engine::Ref<engine::GameObject>(joint), rot));
}

engine::Task Die::CoWaitBarrierEnd(engine::Ref<engine::GameObject> joint, engine::Vector3 rot) {
  float duration = scene().random().Range(kSpinSecondsMin, kSpinSecondsMax);
  float start = scene().time().time();
  float spin = rot.magnitude();
  engine::Vector3 axis;
  for (int frame = 0; scene().time().time() - start < duration; ++frame) {
    if (frame % kFramesPerSpinAxis == 0) axis = scene().random().onUnitSphere();
    if (engine::Rigidbody* rigidbody = body()) rigidbody->AddTorque(axis * spin, engine::ForceKind::Impulse);
    co_await engine::NextFrame();
  }
  co_await engine::WaitForSeconds(kBarrierSeconds);
  if (joint) joint->SetActive(false);
}
