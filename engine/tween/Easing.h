#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Easing curves: each maps normalised time t in [0, 1] to a progress value that starts at 0
// and ends at 1 (ease-out-back overshoots past 1 before settling).
enum class EaseType {
  Linear,
  EaseInQuad,
  EaseOutQuad,
  EaseInOutQuad,
  EaseOutCubic,
  EaseOutBack,
  EaseInOutSine,
};

class Easing {
 public:
  static float Evaluate(EaseType type, float t);
  // Parses the names used in tween parameter tables ("easeOutBack", "linear", ...).
  static std::optional<EaseType> FromName(std::string_view name);
};

}  // namespace engine
