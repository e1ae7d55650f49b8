#pragma once

#include <vector>

#include "tools/bake/Canvas.h"

// Coverage functions of simple shapes in pixel coordinates, for Canvas::Fill.
class Shapes {
 public:
  struct Point {
    double x, y;
  };

  static Canvas::Coverage Disc(double cx, double cy, double radius);
  static Canvas::Coverage Ellipse(double cx, double cy, double radiusX, double radiusY);
  static Canvas::Coverage Ring(double cx, double cy, double radius, double thickness);
  // A box with rounded corners; with `thickness` > 0 only its outline.
  static Canvas::Coverage RoundedBox(double x0, double y0, double x1, double y1, double radius, double thickness = 0.0);
  // A stroke of round ends between two points.
  static Canvas::Coverage Segment(Point a, Point b, double width);
  // Any simple polygon (even-odd rule).
  static Canvas::Coverage Polygon(std::vector<Point> points);
  static Canvas::Coverage Union(std::vector<Canvas::Coverage> parts);
  // Coverage of `shape` where `hole` does not cover.
  static Canvas::Coverage Cut(Canvas::Coverage shape, Canvas::Coverage hole);
};
