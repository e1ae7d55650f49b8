#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "tools/bake/Rgba.h"

// A picture drawn by coverage: every shape is a function telling how much of a point
// it covers, sampled several times per pixel for smooth edges, and laid over what is
// there (source over). Pixel (0, 0) is the top-left corner; x right, y down.
class Canvas {
 public:
  using Coverage = std::function<double(double x, double y)>;

  // A transparent background keeps its colour in the fully clear pixels, so that filtered
  // edges of marks drawn over it do not darken.
  Canvas(int width, int height, Rgba background = {0, 0, 0, 0});

  int width() const { return width_; }
  int height() const { return height_; }

  // Draws `coverage` (0..1 at a point, in pixel coordinates) in `colour` over the pixels
  // of the box [x0, x1) × [y0, y1), clipped to the canvas.
  void Fill(double x0, double y0, double x1, double y1, const Coverage& coverage, Rgba colour);
  // Draws a shape whose colour varies: `shade` gives the straight colour (alpha = coverage)
  // at a point; the samples of a pixel are averaged.
  void Shade(double x0, double y0, double x1, double y1, const std::function<Rgba(double x, double y)>& shade);
  // The same coverage in one colour: every pixel takes `colour`, its alpha scaled by the pixel's.
  Canvas Recoloured(Rgba colour) const;
  // Straight colour of a pixel.
  Rgba Pixel(int x, int y) const;
  // Copies a block of pixels from another canvas.
  void Blit(const Canvas& source, int sourceX, int sourceY, int width, int height, int x, int y);

  std::vector<std::uint8_t> ToRgba8() const;
  std::vector<std::uint8_t> EncodePng() const;

 private:
  static constexpr int kSamples = 4;  // per axis

  int width_;
  int height_;
  Rgba clearColour_;
  std::vector<double> premultiplied_;  // r, g, b, a per pixel
};
