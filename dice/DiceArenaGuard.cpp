#include "dice/DiceArenaGuard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "catalog/DiceData.h"
#include "dice/DiceArena.h"
#include "dice/DiceMain.h"
#include "dice/Die.h"
#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "shell/Debug.h"

namespace {

// Room left between a put-back die and the walls and ceiling.
constexpr float kPutBackClearance = 0.05f;
// The frames of the die's "still moving" window (the current one and the five before it).
constexpr int kVerdictWindow = 6;

std::string Describe(engine::Vector3 p) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y),
                static_cast<double>(p.z));
  return text;
}

}  // namespace

bool DiceArenaGuard::IsOutside(engine::Vector3 p) const { return IsOutside(p, InnerOfArena()); }

std::optional<engine::Rect> DiceArenaGuard::InnerOfArena() const {
  return arena ? std::optional<engine::Rect>(arena->Inner()) : std::nullopt;
}

bool DiceArenaGuard::IsOutside(engine::Vector3 p, const std::optional<engine::Rect>& arenaInner) const {
  // Comparisons with NaN are false, so without this test such a die would pass the range checks
  // below as inside.
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return true;
  if (!arenaInner) return false;
  const engine::Rect& inner = *arenaInner;
  float reach = dieRadius;
  // With an inner edge at 5 and a radius of 0.5, a die is out once its centre passes 5.5.
  return p.x < inner.xMin() - reach || p.x > inner.xMax() + reach || p.z < inner.yMin() - reach ||
         p.z > inner.yMax() + reach || p.y < -reach || p.y > arena->height + reach;
}

void DiceArenaGuard::Update() {
  if (!main) return;
  // The walls' places are read once a frame: they are several transforms deep.
  std::optional<engine::Rect> inner = InnerOfArena();
  for (const auto& data : main->CurrentDice().DiceList()) {
    Die* die = data->GetDie();
    if (die && IsOutside(die->transform().position(), inner)) PutBack(*die);
  }
}

void DiceArenaGuard::PutBack(Die& die) {
  engine::Transform& transform = die.transform();
  engine::Vector3 from = transform.position();
  engine::Rect inner = arena ? arena->Inner() : engine::Rect(-dieRadius, -dieRadius, 2 * dieRadius, 2 * dieRadius);
  float margin = dieRadius + kPutBackClearance;
  auto clampInto = [margin](float value, float low, float high) {
    if (!std::isfinite(value)) return (low + high) * 0.5f;
    return low + margin <= high - margin ? std::clamp(value, low + margin, high - margin) : (low + high) * 0.5f;
  };
  float top = arena ? arena->height - margin : margin;
  engine::Vector3 to(clampInto(from.x, inner.xMin(), inner.xMax()), std::max(top, margin),
                     clampInto(from.z, inner.yMin(), inner.yMax()));
  transform.SetPosition(to);
  if (auto* body = die.gameObject().GetComponent<engine::Rigidbody>()) {
    body->SetVelocity(engine::Vector3::zero());
    body->SetAngularVelocity(engine::Vector3::zero());
    body->WakeUp();
  }
  // Its window of verdicts still holds the frames before it left: put back, it counts as
  // moving until it has been still on a face for a whole window again.
  for (int frame = 0; frame < kVerdictWindow; ++frame) die.PushVerdict(true);
  ++putBackCount_;
  Debug::LogWarning("A die left the table at " + Describe(from) + "; put back at " + Describe(to));
}
