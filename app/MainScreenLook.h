#pragma once

#include "engine/core/Color.h"

// The colours of the main screen's controls. The atlas's symbols are white, to be tinted.
struct MainScreenLook {
  static constexpr engine::Color kButtonColor{0.96f, 0.96f, 0.93f, 1.0f};
  static constexpr engine::Color kTextColor{1.0f, 1.0f, 1.0f, 1.0f};
  // Symbols on the light plates are ink-dark.
  static constexpr engine::Color kIconColor{0.10f, 0.24f, 0.16f, 1.0f};
  // The kind buttons' plates are dark and see-through, so the white dice on them stand out.
  static constexpr engine::Color kKindPlateColor{0.0f, 0.0f, 0.0f, 0.35f};
  static constexpr engine::Color kIndicatorOffColor{1.0f, 1.0f, 1.0f, 0.35f};
};
