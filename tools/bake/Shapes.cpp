/*
 * Describes shapes as functions that answer 1 inside and 0 outside for a point. Each factory
 * returns a lambda that holds its own copies of the parameters, so it can be kept after the call
 * returns. Union and Cut take such functions and give back another, which lets shapes be nested
 * freely.
 */
#include "tools/bake/Shapes.h"

#include <algorithm>
#include <cmath>

namespace {

// Signed distance to a rounded box (negative inside).
double RoundedBoxDistance(double x, double y, double x0, double y0, double x1, double y1, double radius) {
  const double cx = (x0 + x1) * 0.5, cy = (y0 + y1) * 0.5;
  // The box is shrunk by the radius and the distance grown back by it at the end, which rounds the
  // corners. For a box from 0 to 10 with radius 2, hx is 3; the point (10, 5) gives qx = 2 and
  // distance 0, while the corner (10, 10) gives about 0.83, outside. The radius must not exceed
  // half the shorter side.
  const double hx = (x1 - x0) * 0.5 - radius, hy = (y1 - y0) * 0.5 - radius;
  const double qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
  return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - radius;
}

}  // namespace

Canvas::Coverage Shapes::Disc(double cx, double cy, double radius) {
  return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius ? 1.0 : 0.0; };
}

Canvas::Coverage Shapes::Ellipse(double cx, double cy, double radiusX, double radiusY) {
  return [=](double x, double y) {
    // Both radii must be non-zero, as they divide.
    const double u = (x - cx) / radiusX, v = (y - cy) / radiusY;
    return u * u + v * v <= 1.0 ? 1.0 : 0.0;
  };
}

Canvas::Coverage Shapes::Ring(double cx, double cy, double radius, double thickness) {
  // The stroke is centred on the radius: radius 10 and thickness 2 cover distances 9 to 11.
  return [=](double x, double y) { return std::abs(std::hypot(x - cx, y - cy) - radius) <= thickness * 0.5 ? 1.0 : 0.0; };
}

Canvas::Coverage Shapes::RoundedBox(double x0, double y0, double x1, double y1, double radius, double thickness) {
  return [=](double x, double y) {
    const double d = RoundedBoxDistance(x, y, x0, y0, x1, y1, radius);
    // Unlike Ring, the outline lies wholly inside the box's edge.
    if (thickness > 0.0) return d <= 0.0 && d >= -thickness ? 1.0 : 0.0;
    return d <= 0.0 ? 1.0 : 0.0;
  };
}

Canvas::Coverage Shapes::Segment(Point a, Point b, double width) {
  return [=](double x, double y) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    // Clamping to the nearest end makes the ends round; a zero-length segment becomes a dot of
    // diameter `width`.
    const double t = lengthSquared > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / lengthSquared, 0.0, 1.0) : 0.0;
    return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy)) <= width * 0.5 ? 1.0 : 0.0;
  };
}

Canvas::Coverage Shapes::Polygon(std::vector<Point> points) {
  return [points = std::move(points)](double x, double y) {
    bool inside = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const Point& p = points[i];
      const Point& q = points[j];
      // Only edges that straddle y are tested, so q.y - p.y is never zero and horizontal edges are
      // skipped.
      if ((p.y > y) != (q.y > y) && x < (q.x - p.x) * (y - p.y) / (q.y - p.y) + p.x) inside = !inside;
    }
    return inside ? 1.0 : 0.0;
  };
}

Canvas::Coverage Shapes::Union(std::vector<Canvas::Coverage> parts) {
  return [parts = std::move(parts)](double x, double y) {
    double coverage = 0.0;
    // The maximum, not the sum, keeps overlaps at 1; an empty list covers nothing.
    for (const auto& part : parts) coverage = std::max(coverage, part(x, y));
    return coverage;
  };
}

Canvas::Coverage Shapes::Cut(Canvas::Coverage shape, Canvas::Coverage hole) {
  return [shape = std::move(shape), hole = std::move(hole)](double x, double y) {
    return shape(x, y) * (1.0 - hole(x, y));
  };
}
