#pragma once

// A straight (not premultiplied) colour with components in [0, 1].
struct Rgba {
  double r = 1.0;
  double g = 1.0;
  double b = 1.0;
  double a = 1.0;

  constexpr Rgba WithAlpha(double alpha) const { return {r, g, b, alpha}; }
};
