#include "catalog/DiceData.h"

#include "dice/Die.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace {

constexpr int kFaceMarkedZero = 10;

// A push too short to have a usable direction gives the zero vector, and so no spin either.
engine::Vector3 NormalizedOrZero(engine::Vector3 v) {
  return v.magnitude() > 0.00001f ? v.normalized() : engine::Vector3::zero();
}

// One component of a frame's spin while the roll button is held: 0.5 to 0.7 of the spin
// power, its sign drawn too. With every component positive each frame pushed the spin about
// the same diagonal, so a held die turned about one fixed axis from the face it rested on,
// and a fixed axis brings that face round again: over 3,000 held rolls a d6 came back to its
// last face 24.8 % of the time (chance 16.7 %), a d8 17.8 % (12.5 %). A sign per frame turns
// the spin about a new diagonal each frame, as a die shaken in a cup is turned.
float HeldSpinShare(engine::Random& random) {
  float share = random.Range(0.5f, 0.7f);
  return random.value() < 0.5f ? -share : share;
}

}  // namespace

DiceData::DiceData(Die* dieValue, engine::GameObject* jointValue, DiceResourceData resourceDataValue)
    : die(dieValue), joint(jointValue), resourceData(resourceDataValue) {}

void DiceData::PlaceBarrierAtOrigin() const {
  engine::GameObject* barrier = joint.get();
  if (!barrier) return;
  barrier->transform().localPosition = engine::Vector3::zero();
  barrier->SetActive(true);
}

void DiceData::UpdateRolling(float rotPower) {
  Die* live = die.get();
  if (!live) return;
  auto* body = live->gameObject().GetComponent<engine::Rigidbody>();
  if (!body) return;
  body->AddForce(engine::Vector3::up(), engine::ForceKind::Impulse);
  float m = live->transform().localScale.magnitude();
  engine::Random& random = live->scene().random();
  float a = HeldSpinShare(random);
  float b = HeldSpinShare(random);
  float c = HeldSpinShare(random);
  body->AddTorque(engine::Vector3(m * a * rotPower, m * b * rotPower, m * c * rotPower), engine::ForceKind::Impulse);
  body->constraints = engine::RigidbodyConstraints::FreezePositionX | engine::RigidbodyConstraints::FreezePositionZ;
  PlaceBarrierAtOrigin();
}

void DiceData::Roll(float rotPower, float forcePower) {
  Die* live = die.get();
  if (!live) return;
  engine::Random& random = live->scene().random();
  float x = random.Range(-1.0f, 1.0f);
  float y = random.Range(0.5f, 0.7f);
  float z = random.Range(-1.0f, 1.0f);
  Roll(rotPower, NormalizedOrZero(engine::Vector3(x, y, z)) * forcePower);
}

void DiceData::Roll(float rotPower, engine::Vector3 force) {
  Die* live = die.get();
  if (!live) return;
  auto* body = live->gameObject().GetComponent<engine::Rigidbody>();
  if (!body) return;
  // UpdateRolling leaves x and z locked; without this reset the die could not travel sideways when
  // thrown.
  body->constraints = engine::RigidbodyConstraints::None;
  body->AddForce(force, engine::ForceKind::Impulse);
  float m = live->transform().localScale.magnitude();
  float r = live->scene().random().Range(0.5f, 1.0f);
  engine::GameObject* barrier = joint.get();
  if (barrier && !barrier->activeSelf()) PlaceBarrierAtOrigin();
  // The spin axis is the push direction. At scale (1, 1, 1) m is about 1.73, so a rotPower of 10
  // gives a spin between 8.7 and 17.3.
  live->RollStart(barrier, NormalizedOrZero(force) * (m * rotPower * r));
}

int DiceData::GetValue() const {
  Die* live = die.get();
  int v = live ? live->value : 0;
  if (v == 0 || resourceData.type != DiceResourceData::TYPE::d10) return v;
  // On a tens die face 3 counts 30 and face 10 counts 0. On other ten-sided dice face 10 counts 10
  // or 0, as the shared option says.
  if (resourceData.fontType == DiceResourceData::FONT_TYPE::x10) return v == kFaceMarkedZero ? 0 : v * 10;
  if (v != kFaceMarkedZero) return v;
  return isD10_0To10 ? kFaceMarkedZero : 0;
}
