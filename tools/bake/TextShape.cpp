/*
 * Collects glyph bitmaps and bars, growing a common bounding box with each addition, and answers
 * how much ink covers a point. Bars are solid, while glyphs are sampled with interpolation.
 */
#include "tools/bake/TextShape.h"

#include <algorithm>
#include <cmath>

void TextShape::AddGlyph(Glyph glyph) {
  // A glyph without pixels, such as a space, must not stretch the ink box.
  if (glyph.width == 0 || glyph.rows == 0) return;
  Extend(glyph.left, glyph.top - glyph.rows, glyph.left + glyph.width, glyph.top);
  glyphs_.push_back(std::move(glyph));
}

void TextShape::AddBar(Bar bar) {
  Extend(bar.x0, bar.y0, bar.x1, bar.y1);
  bars_.push_back(bar);
}

void TextShape::Extend(double x0, double y0, double x1, double y1) {
  // The first box replaces the initial zeros, which would otherwise pull the origin into the
  // bounds.
  if (empty_) {
    minX_ = x0, minY_ = y0, maxX_ = x1, maxY_ = y1;
    empty_ = false;
    return;
  }
  minX_ = std::min(minX_, x0), minY_ = std::min(minY_, y0);
  maxX_ = std::max(maxX_, x1), maxY_ = std::max(maxY_, y1);
}

// Bilinear sample of a glyph bitmap; texel centres sit at half units.
double TextShape::Sample(const Glyph& glyph, double x, double y) {
  double u = x - glyph.left - 0.5;
  double v = glyph.top - y - 0.5;
  int u0 = static_cast<int>(std::floor(u));
  int v0 = static_cast<int>(std::floor(v));
  double fu = u - u0;
  double fv = v - v0;
  auto texel = [&](int column, int row) -> double {
    // Texels outside the bitmap count as empty, so edges fade out: at x = glyph.left, u is -0.5
    // and the result is half of column 0.
    if (column < 0 || row < 0 || column >= glyph.width || row >= glyph.rows) return 0.0;
    return glyph.coverage[static_cast<std::size_t>(row) * glyph.width + column] / 255.0;
  };
  return (texel(u0, v0) * (1 - fu) + texel(u0 + 1, v0) * fu) * (1 - fv) +
         (texel(u0, v0 + 1) * (1 - fu) + texel(u0 + 1, v0 + 1) * fu) * fv;
}

double TextShape::CoverageAt(double x, double y) const {
  for (const Bar& bar : bars_)
    if (x >= bar.x0 && x < bar.x1 && y >= bar.y0 && y < bar.y1) return 1.0;
  double coverage = 0.0;
  for (const Glyph& glyph : glyphs_) {
    // The margin of one unit covers that fade, which reaches half a unit beyond the bitmap.
    if (x < glyph.left - 1 || x > glyph.left + glyph.width + 1 || y > glyph.top + 1 || y < glyph.top - glyph.rows - 1)
      continue;
    // Overlapping glyphs take the stronger coverage instead of a sum that could exceed 1.
    coverage = std::max(coverage, Sample(glyph, x, y));
  }
  return coverage;
}
