/*
 * Maps normalised time to progress along a chosen curve, and curve names to their enum values.
 * Both functions are stateless; tweens look a name up once when they start and evaluate the curve
 * on each update.
 */
#include "engine/tween/Easing.h"

#include <array>
#include <cmath>
#include <utility>

#include "engine/core/MathUtil.h"

namespace engine {

namespace {

// The usual back-ease overshoot constant: about 10 % past the target.
constexpr float kBackOvershoot = 1.70158f;

// FromName compares names exactly, including case. A new curve needs an entry here, a larger array
// size and a case in Evaluate.
constexpr std::array<std::pair<std::string_view, EaseType>, 7> kNames{{
    {"linear", EaseType::Linear},
    {"easeInQuad", EaseType::EaseInQuad},
    {"easeOutQuad", EaseType::EaseOutQuad},
    {"easeInOutQuad", EaseType::EaseInOutQuad},
    {"easeOutCubic", EaseType::EaseOutCubic},
    {"easeOutBack", EaseType::EaseOutBack},
    {"easeInOutSine", EaseType::EaseInOutSine},
}};

}  // namespace

float Easing::Evaluate(EaseType type, float t) {
  // Time outside [0, 1] holds the end values of the curve.
  t = MathUtil::Clamp01(t);
  switch (type) {
    case EaseType::Linear:
      return t;
    case EaseType::EaseInQuad:
      return t * t;
    case EaseType::EaseOutQuad:
      return t * (2.0f - t);
    case EaseType::EaseInOutQuad:
      // Two parabolas that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
      return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case EaseType::EaseOutCubic: {
      float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case EaseType::EaseOutBack: {
      float u = t - 1.0f;
      // u runs from -1 to 0. At t = 0.5 the result is already about 1.088, so callers must
      // interpolate without clamping.
      return 1.0f + u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot);
    }
    case EaseType::EaseInOutSine:
      return 0.5f * (1.0f - std::cos(MathUtil::PI * t));
  }
  return t;
}

std::optional<EaseType> Easing::FromName(std::string_view name) {
  for (const auto& [text, type] : kNames) {
    if (text == name) return type;
  }
  return std::nullopt;
}

}  // namespace engine
