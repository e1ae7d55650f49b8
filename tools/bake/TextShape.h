#pragma once

#include <vector>

// A line of text as a shape: glyph coverage bitmaps and bars (underlines) placed in
// text units (font pixels), x right and y up, the baseline at y = 0.
class TextShape {
 public:
  struct Glyph {
    double left = 0.0;  // position of the bitmap's top-left corner
    double top = 0.0;
    int width = 0;
    int rows = 0;
    std::vector<unsigned char> coverage;  // rows from the top
  };
  struct Bar {
    double x0, y0, x1, y1;
  };

  void AddGlyph(Glyph glyph);
  void AddBar(Bar bar);

  // Coverage (0..1) at a point in text units.
  double CoverageAt(double x, double y) const;
  // Bounding box of the ink.
  double minX() const { return minX_; }
  double minY() const { return minY_; }
  double maxX() const { return maxX_; }
  double maxY() const { return maxY_; }
  double CentreX() const { return (minX_ + maxX_) * 0.5; }
  double CentreY() const { return (minY_ + maxY_) * 0.5; }
  double Width() const { return maxX_ - minX_; }
  double Height() const { return maxY_ - minY_; }

 private:
  void Extend(double x0, double y0, double x1, double y1);
  static double Sample(const Glyph& glyph, double x, double y);

  std::vector<Glyph> glyphs_;
  std::vector<Bar> bars_;
  double minX_ = 0.0, minY_ = 0.0, maxX_ = 0.0, maxY_ = 0.0;
  bool empty_ = true;
};
