#include "tools/bake/FaceTextureBaker.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace {

constexpr Rgba kWhite{1, 1, 1, 1};

struct Point {
  double a, b;  // face frame: along right, along up
};

// The corners of a face in its own frame, counter-clockwise.
std::vector<Point> FacePolygon(const DieModel& model, int index) {
  const DieModel::Face& face = model.faces()[index];
  std::vector<Point> polygon;
  for (int corner : face.corners) {
    Vec3 d = model.solid().vertices()[corner] - face.centre;
    polygon.push_back({Vec3::Dot(d, face.right), Vec3::Dot(d, face.up)});
  }
  return polygon;
}

// Distance from the face centre to the nearest side.
double InRadius(const std::vector<Point>& polygon) {
  double radius = 1e9;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    Point p = polygon[i];
    Point q = polygon[(i + 1) % polygon.size()];
    double length = std::hypot(q.a - p.a, q.b - p.b);
    radius = std::min(radius, ((q.a - p.a) * (0 - p.b) - (q.b - p.b) * (0 - p.a)) / length);
  }
  return radius;
}

// A box of half sizes (halfW, halfH), turned by `angle` around `centre`.
struct Box {
  Point centre;
  double halfW, halfH, angle;

  Point Corner(double sa, double sb) const {
    double x = sa * halfW, y = sb * halfH;
    return {centre.a + x * std::cos(angle) - y * std::sin(angle), centre.b + x * std::sin(angle) + y * std::cos(angle)};
  }
};

bool InsidePolygon(const Box& box, const std::vector<Point>& polygon, double margin) {
  for (double sa : {-1.0, 1.0})
    for (double sb : {-1.0, 1.0}) {
      Point c = box.Corner(sa, sb);
      for (std::size_t i = 0; i < polygon.size(); ++i) {
        Point p = polygon[i];
        Point q = polygon[(i + 1) % polygon.size()];
        double inside = ((q.a - p.a) * (c.b - p.b) - (q.b - p.b) * (c.a - p.a)) / std::hypot(q.a - p.a, q.b - p.b);
        if (inside < margin) return false;
      }
    }
  return true;
}

// The tallest text height, up to `cap`, whose box stays `margin` inside the face.
double FitHeight(const TextShape& shape, Point centre, double angle, const std::vector<Point>& polygon, double margin,
                 double cap) {
  const double aspect = shape.Width() / shape.Height();
  auto fits = [&](double height) {
    return InsidePolygon({centre, height * aspect * 0.5, height * 0.5, angle}, polygon, margin);
  };
  if (fits(cap)) return cap;
  double low = 0.0, high = cap;
  for (int i = 0; i < 40; ++i) {
    double middle = (low + high) * 0.5;
    (fits(middle) ? low : high) = middle;
  }
  return low;
}

// Draws text of the given ink height (face units), centred on `centre`, its top turned
// by `angle` from the face's up towards its left.
void DrawText(Canvas& canvas, const DieModel& model, int index, const TextShape& shape, Point centre, double height,
              double angle, Rgba ink) {
  const double ppu = model.faces()[index].pixelsPerUnit;
  const double scale = height / shape.Height();  // face units per text unit
  const double cellX = model.PixelX(index, 0.0);
  const double cellY = model.PixelY(index, 0.0);
  const double cosA = std::cos(angle), sinA = std::sin(angle);
  auto coverage = [&](double px, double py) {
    double a = (px - cellX) / ppu - centre.a;
    double b = (cellY - py) / ppu - centre.b;
    double lx = a * cosA + b * sinA;
    double ly = -a * sinA + b * cosA;
    return shape.CoverageAt(lx / scale + shape.CentreX(), ly / scale + shape.CentreY());
  };
  Box box{centre, shape.Width() * scale * 0.5, height * 0.5, angle};
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  for (double sa : {-1.0, 1.0})
    for (double sb : {-1.0, 1.0}) {
      Point c = box.Corner(sa, sb);
      double px = model.PixelX(index, c.a), py = model.PixelY(index, c.b);
      x0 = std::min(x0, px), y0 = std::min(y0, py), x1 = std::max(x1, px), y1 = std::max(y1, py);
    }
  canvas.Fill(x0 - 2, y0 - 2, x1 + 2, y1 + 2, coverage, ink);
}

void DrawDisc(Canvas& canvas, const DieModel& model, int index, Point centre, double radius, Rgba ink) {
  const double ppu = model.faces()[index].pixelsPerUnit;
  const double cx = model.PixelX(index, centre.a), cy = model.PixelY(index, centre.b);
  const double r = radius * ppu;
  canvas.Fill(cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1,
              [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r ? 1.0 : 0.0; }, ink);
}

// Numerals fill this share of the face's in-radius at most (kinds with small faces are
// limited by the face outline instead), and keep this share of it clear of the edges.
double HeightCap(DieKind kind) {
  switch (kind) {
    case DieKind::d6: return 1.15;
    case DieKind::d8: return 1.3;
    case DieKind::d10: return 2.5;
    case DieKind::d12: return 1.0;
    default: return 1.3;
  }
}
constexpr double kEdgeMargin = 0.1;
// The four-sided die's numbers: where they stand between the face's centre (0) and a
// corner (1), and how close they come to the edges.
constexpr double kVertexNumberPlace = 0.5;
constexpr double kVertexMargin = 0.05;

}  // namespace

std::string FaceTextureBaker::FaceText(DieKind kind, Marking marking, int value) {
  if (kind == DieKind::d10 && value == 10) return marking == Marking::x10 ? "00" : "0";
  if (marking == Marking::x10) return std::to_string(value * 10);
  return std::to_string(value);
}

Canvas FaceTextureBaker::Paint(const DieModel& model, Marking marking) const {
  Canvas canvas(model.grid().width(), model.grid().height(), kWhite.WithAlpha(0));
  for (int index = 0; index < static_cast<int>(model.faces().size()); ++index) {
    if (marking == Marking::dots)
      PaintPips(canvas, model, index);
    else if (DieKinds::ReadAtVertex(model.kind()))
      PaintVertexNumbers(canvas, model, index);
    else
      PaintNumber(canvas, model, index, marking);
  }
  return canvas;
}

FaceTextureBaker::NumberPlacement FaceTextureBaker::PlaceNumber(const DieModel& model, int index, Marking marking) const {
  NumberPlacement placement;
  placement.text = FaceText(model.kind(), marking, model.faces()[index].value);
  placement.underlined = marking == Marking::number && (placement.text == "6" || placement.text == "9");
  const TextShape shape = font_.Shape(placement.text, placement.underlined);
  const std::vector<Point> polygon = FacePolygon(model, index);
  const double inRadius = InRadius(polygon);
  const double cap = HeightCap(model.kind()) * inRadius;
  const double margin = kEdgeMargin * inRadius;
  placement.height = FitHeight(shape, {0, 0}, 0.0, polygon, margin, cap);
  // On the long kites of the ten-sided die the mark slides along the kite to where it
  // can be biggest, and two digits may stand across the kite.
  if (model.kind() == DieKind::d10) {
    for (double turn : {0.0, std::numbers::pi / 2}) {
      if (turn != 0.0 && placement.text.size() < 2) continue;
      for (int step = -20; step <= 20; ++step) {
        const double shift = step * inRadius * 0.05;
        const double fitted = FitHeight(shape, {0, shift}, turn, polygon, margin, cap);
        if (fitted > placement.height * 1.02) placement.up = shift, placement.turn = turn, placement.height = fitted;
      }
    }
  }
  return placement;
}

void FaceTextureBaker::PaintNumber(Canvas& canvas, const DieModel& model, int index, Marking marking) const {
  const NumberPlacement placement = PlaceNumber(model, index, marking);
  const TextShape shape = font_.Shape(placement.text, placement.underlined);
  DrawText(canvas, model, index, shape, {0, placement.up}, placement.height, placement.turn, kWhite);
}

// A four-sided die carries, near each corner of a face, the number of that corner's
// vertex, its top towards the corner: the number on top reads the same on all three
// faces that meet there.
void FaceTextureBaker::PaintVertexNumbers(Canvas& canvas, const DieModel& model, int index) const {
  const DieModel::Face& face = model.faces()[index];
  const std::vector<Point> polygon = FacePolygon(model, index);
  const double inRadius = InRadius(polygon);
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const TextShape shape = font_.Shape(std::to_string(face.cornerValues[i]));
    const Point corner = polygon[i];
    const double angle = std::atan2(-corner.a, corner.b);
    // As big as the corner allows: the three numbers nearly meet at the face's centre.
    const Point centre{corner.a * kVertexNumberPlace, corner.b * kVertexNumberPlace};
    const double height = FitHeight(shape, centre, angle, polygon, kVertexMargin * inRadius, 1.3 * inRadius);
    DrawText(canvas, model, index, shape, centre, height, angle, kWhite);
  }
}

void FaceTextureBaker::PaintPips(Canvas& canvas, const DieModel& model, int index) const {
  static const std::vector<std::vector<Point>> layouts = {
      {{0, 0}},
      {{-1, 1}, {1, -1}},
      {{-1, 1}, {0, 0}, {1, -1}},
      {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}},
      {{-1, 1}, {1, 1}, {0, 0}, {-1, -1}, {1, -1}},
      {{-1, 1}, {1, 1}, {-1, 0}, {1, 0}, {-1, -1}, {1, -1}},
  };
  const int value = model.faces()[index].value;
  const double half = InRadius(FacePolygon(model, index));
  const double spacing = 0.52 * half;
  const double radius = (value == 1 ? 0.3 : 0.17) * half;
  for (Point pip : layouts[value - 1]) DrawDisc(canvas, model, index, {pip.a * spacing, pip.b * spacing}, radius, kWhite);
}

void FaceTextureBaker::Write(const DieModel& model, Marking marking, const Canvas& marks, const OutputTree& out) {
  for (std::string_view ink : Looks::Inks())
    out.WriteBytes(Looks::TexturePath(model.kind(), marking, ink) + ".png", marks.Recoloured(Looks::InkColour(ink)).EncodePng());
}
