/*
 * Pixels are held as doubles with the colour already multiplied by alpha, so that averaging
 * samples and laying shapes over each other are plain weighted sums. Fill and Shade blend over
 * what is there, Blit replaces it, and Recoloured builds a new canvas from the alpha alone. Pixel
 * divides the alpha out again, and the 8-bit and PNG outputs go through it, so rounding happens
 * once, at the end.
 */
#include "tools/bake/Canvas.h"

#include <algorithm>
#include <cmath>

#include <stb_image_write.h>

Canvas::Canvas(int width, int height, Rgba background)
    : width_(width), height_(height), clearColour_(background.WithAlpha(0)), premultiplied_(static_cast<std::size_t>(width) * height * 4) {
  for (std::size_t i = 0; i < premultiplied_.size(); i += 4) {
    premultiplied_[i] = background.r * background.a;
    premultiplied_[i + 1] = background.g * background.a;
    premultiplied_[i + 2] = background.b * background.a;
    premultiplied_[i + 3] = background.a;
  }
}

void Canvas::Fill(double x0, double y0, double x1, double y1, const Coverage& coverage, Rgba colour) {
  // The box is widened to whole pixels and cut to the canvas; one lying wholly outside leaves an
  // empty range, and the loops do nothing.
  const int left = std::max(0, static_cast<int>(std::floor(x0)));
  const int top = std::max(0, static_cast<int>(std::floor(y0)));
  const int right = std::min(width_, static_cast<int>(std::ceil(x1)));
  const int bottom = std::min(height_, static_cast<int>(std::ceil(y1)));
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      // Samples sit at the centres of a 4 × 4 grid, at offsets 0.125, 0.375, 0.625 and 0.875;
      // eight covered out of sixteen give half coverage.
      double sum = 0.0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx)
          sum += coverage(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples);
      double alpha = std::clamp(sum / (kSamples * kSamples), 0.0, 1.0) * colour.a;
      if (alpha <= 0.0) continue;
      double* p = &premultiplied_[(static_cast<std::size_t>(y) * width_ + x) * 4];
      // White at alpha 0.5 over opaque black gives 1 * 0.5 + 0 * 0.5 = 0.5 in each colour and 0.5
      // + 1 * 0.5 = 1 in alpha.
      p[0] = colour.r * alpha + p[0] * (1.0 - alpha);
      p[1] = colour.g * alpha + p[1] * (1.0 - alpha);
      p[2] = colour.b * alpha + p[2] * (1.0 - alpha);
      p[3] = alpha + p[3] * (1.0 - alpha);
    }
  }
}

void Canvas::Shade(double x0, double y0, double x1, double y1, const std::function<Rgba(double x, double y)>& shade) {
  const int left = std::max(0, static_cast<int>(std::floor(x0)));
  const int top = std::max(0, static_cast<int>(std::floor(y0)));
  const int right = std::min(width_, static_cast<int>(std::ceil(x1)));
  const int bottom = std::min(height_, static_cast<int>(std::ceil(y1)));
  constexpr double kWeight = 1.0 / (kSamples * kSamples);
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      double sum[4] = {0, 0, 0, 0};
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          Rgba c = shade(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples);
          // Each sample counts by its own alpha, so clear samples at a rim lend no colour to it.
          sum[0] += c.r * c.a * kWeight;
          sum[1] += c.g * c.a * kWeight;
          sum[2] += c.b * c.a * kWeight;
          sum[3] += c.a * kWeight;
        }
      if (sum[3] <= 0.0) continue;
      double* p = &premultiplied_[(static_cast<std::size_t>(y) * width_ + x) * 4];
      for (int i = 0; i < 4; ++i) p[i] = sum[i] + p[i] * (1.0 - sum[3]);
    }
  }
}

Canvas Canvas::Recoloured(Rgba colour) const {
  Canvas result(width_, height_, colour.WithAlpha(0));
  for (std::size_t i = 0; i < premultiplied_.size(); i += 4) {
    // A pixel of alpha 0.5 recoloured with alpha 0.8 ends at 0.4.
    const double alpha = premultiplied_[i + 3] * colour.a;
    result.premultiplied_[i] = colour.r * alpha;
    result.premultiplied_[i + 1] = colour.g * alpha;
    result.premultiplied_[i + 2] = colour.b * alpha;
    result.premultiplied_[i + 3] = alpha;
  }
  return result;
}

Rgba Canvas::Pixel(int x, int y) const {
  const double* p = &premultiplied_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  // There is no alpha to divide by here, so a clear pixel answers with the background's colour at
  // alpha 0.
  if (p[3] <= 0.0) return clearColour_;
  return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

void Canvas::Blit(const Canvas& source, int sourceX, int sourceY, int width, int height, int x, int y) {
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      // Neither block is clipped, so both must lie inside their canvases. Alpha is replaced too,
      // and a clear pixel copied in takes this canvas's clear colour, not the source's.
      const double* from = &source.premultiplied_[(static_cast<std::size_t>(sourceY + row) * source.width_ + sourceX + column) * 4];
      double* to = &premultiplied_[(static_cast<std::size_t>(y + row) * width_ + x + column) * 4];
      std::copy(from, from + 4, to);
    }
  }
}

std::vector<std::uint8_t> Canvas::ToRgba8() const {
  std::vector<std::uint8_t> bytes(premultiplied_.size());
  auto toByte = [](double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      Rgba c = Pixel(x, y);
      std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 4;
      bytes[i] = toByte(c.r);
      bytes[i + 1] = toByte(c.g);
      bytes[i + 2] = toByte(c.b);
      bytes[i + 3] = toByte(c.a);
    }
  }
  return bytes;
}

std::vector<std::uint8_t> Canvas::EncodePng() const {
  std::vector<std::uint8_t> rgba = ToRgba8();
  std::vector<std::uint8_t> png;
  // The writer takes a plain C callback, so the lambda captures nothing and the vector travels as
  // the context.
  auto append = [](void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    auto* bytes = static_cast<std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
  };
  stbi_write_png_to_func(append, &png, width_, height_, 4, rgba.data(), width_ * 4);
  return png;
}
