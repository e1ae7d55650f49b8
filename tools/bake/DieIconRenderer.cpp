/*
 * Draws a die by casting parallel rays at its convex solid, several per pixel. A pose is a
 * rotation from model space to view space, made by FacePose or EulerPose; Render undoes it to
 * bring the rays into model space, where Cast finds the face that is hit. ShadeHit then mixes
 * body, mark and light for that point, and the canvas averages the samples.
 */
#include "tools/bake/DieIconRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

Mat3 Rows(const Vec3& x, const Vec3& y, const Vec3& z) {
  Mat3 m;
  const Vec3 rows[3] = {x, y, z};
  for (int i = 0; i < 3; ++i) {
    m.m[i][0] = rows[i].x;
    m.m[i][1] = rows[i].y;
    m.m[i][2] = rows[i].z;
  }
  return m;
}

// The product applies b first and then a, so chains of turns in the poses read from right to left.
Mat3 Multiply(const Mat3& a, const Mat3& b) {
  Mat3 r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r.m[i][j] = 0;
      for (int k = 0; k < 3; ++k) r.m[i][j] += a.m[i][k] * b.m[k][j];
    }
  return r;
}

// For a rotation the transpose is also the inverse, which Render relies on; a pose with scale or
// skew would break it.
Mat3 Transposed(const Mat3& a) {
  Mat3 r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.m[i][j] = a.m[j][i];
  return r;
}

Mat3 AboutX(double angle) {
  return Rows({1, 0, 0}, {0, std::cos(angle), -std::sin(angle)}, {0, std::sin(angle), std::cos(angle)});
}

Mat3 AboutY(double angle) {
  return Rows({std::cos(angle), 0, std::sin(angle)}, {0, 1, 0}, {-std::sin(angle), 0, std::cos(angle)});
}

Mat3 AboutZ(double angle) {
  return Rows({std::cos(angle), -std::sin(angle), 0}, {std::sin(angle), std::cos(angle), 0}, {0, 0, 1});
}

// Light from the upper left, in front; view space (x right, y up, z towards the viewer).
const Vec3 kLight = Vec3(-0.45, 0.65, 0.62).Normalized();
// Ambient and diffuse add up to 1, so a face square to the light has full brightness before
// exposure.
constexpr double kAmbient = 0.42;
constexpr double kDiffuse = 0.58;
constexpr double kFill = 0.95;

double Mix(double a, double b, double t) { return a + (b - a) * t; }

}  // namespace

// The value must lie between 1 and the face count, as it is used unchecked as an index. The face's
// right, up and normal become the view's x, y and z, then the turn and the tilts follow.
Mat3 DieIconRenderer::FacePose(int value, double tiltX, double tiltY, double turn) const {
  const DieModel::Face& face = model_.faces()[value - 1];
  Vec3 up = face.up;
  if (DieKinds::ReadAtVertex(model_.kind())) {
    // A four-sided die is shown with the vertex of the number on top, upright.
    up = (model_.readDirections().back() - face.centre).Normalized();
    // Removes the part along the normal so that the three axes stay perpendicular. The face
    // opposite the last vertex cannot be shown this way: nothing would be left to normalise.
    up = (up - face.normal * Vec3::Dot(up, face.normal)).Normalized();
  }
  Vec3 right = Vec3::Cross(up, face.normal);
  // The turn is negated to undo the mark's own: with a quarter turn the mark's top points left,
  // and turning back by the same angle brings it upright.
  return Multiply(Multiply(Multiply(AboutY(tiltY), AboutX(tiltX)), AboutZ(-turn)), Rows(right, up, face.normal));
}

Mat3 DieIconRenderer::EulerPose(double xDegrees, double yDegrees, double zDegrees) {
  constexpr double kRadians = 3.14159265358979323846 / 180.0;
  // Flipping both x and z is a half turn about y, so the pose remains a rotation and the die is
  // not mirrored.
  const Mat3 view = Rows({-1, 0, 0}, {0, 1, 0}, {0, 0, -1});
  return Multiply(view, Multiply(Multiply(AboutY(yDegrees * kRadians), AboutX(xDegrees * kRadians)),
                                 AboutZ(zDegrees * kRadians)));
}

// Clips the ray against each face plane: the last plane entered is the face seen, provided it
// comes before the first plane left. For a cube from -1 to 1 and a ray from z = 2 going down, the
// top gives t = 1 and the bottom t = 3, so the hit is at z = 1. A negative t is not rejected, so
// the origin must lie in front of the solid.
std::optional<DieIconRenderer::Hit> DieIconRenderer::Cast(const Vec3& origin, const Vec3& direction) const {
  double enter = -std::numeric_limits<double>::max();
  double exit = std::numeric_limits<double>::max();
  int face = -1;
  for (std::size_t i = 0; i < model_.faces().size(); ++i) {
    const DieModel::Face& f = model_.faces()[i];
    const double distance = Vec3::Dot(f.normal, f.centre) - Vec3::Dot(f.normal, origin);
    const double along = Vec3::Dot(f.normal, direction);
    if (std::abs(along) < 1e-12) {
      // A ray parallel to a plane and outside it misses the whole solid; inside it, the plane sets
      // no limit.
      if (distance < 0) return std::nullopt;
      continue;
    }
    const double t = distance / along;
    if (along < 0) {
      if (t > enter) enter = t, face = static_cast<int>(i);
    } else {
      exit = std::min(exit, t);
    }
  }
  if (face < 0 || enter > exit) return std::nullopt;
  return Hit{face, origin + direction * enter};
}

// Measures to the line through each side, not to the segment. For a point inside a convex face the
// smallest of these is the distance to the outline.
double DieIconRenderer::EdgeDistance(const Hit& hit) const {
  const DieModel::Face& face = model_.faces()[hit.face];
  const auto& vertices = model_.solid().vertices();
  double nearest = std::numeric_limits<double>::max();
  for (std::size_t i = 0; i < face.corners.size(); ++i) {
    Vec3 p = vertices[face.corners[i]];
    Vec3 q = vertices[face.corners[(i + 1) % face.corners.size()]];
    Vec3 edge = (q - p).Normalized();
    Vec3 d = hit.point - p;
    nearest = std::min(nearest, (d - edge * Vec3::Dot(d, edge)).Length());
  }
  return nearest;
}

Rgba DieIconRenderer::ShadeHit(const Hit& hit, const Mat3& pose, const Look& look) const {
  const DieModel::Face& face = model_.faces()[hit.face];
  double ink = 0.0;
  if (look.marks) {
    Vec3 d = hit.point - face.centre;
    int px = static_cast<int>(model_.PixelX(hit.face, Vec3::Dot(d, face.right)));
    int py = static_cast<int>(model_.PixelY(hit.face, Vec3::Dot(d, face.up)));
    px = std::clamp(px, 0, look.marks->width() - 1);
    py = std::clamp(py, 0, look.marks->height() - 1);
    // The mark's alpha alone counts as ink, so the colour of the marks picture has no effect.
    ink = look.marks->Pixel(px, py).a;
  }
  const Vec3 normal = pose * face.normal;
  const double light = kAmbient + kDiffuse * std::max(0.0, Vec3::Dot(normal, kLight));
  // Softly rounded edges: faces darken a little towards their sides.
  const double edge = std::clamp(EdgeDistance(hit) / 0.06, 0.0, 1.0);
  // Exposure is capped before the edge factor, so edges still darken on an overexposed face. The
  // factor runs from 0.86 on the edge to 1 at a distance of 0.06; halfway it is 0.93.
  const double shade = std::min(1.0, light * look.exposure) * (0.86 + 0.14 * edge);
  const Rgba body = look.body;
  // Ink also raises alpha towards 1, so marks stay solid on a clear body: alpha 0.3 with half ink
  // gives 0.65.
  Rgba colour{Mix(body.r, look.ink.r, ink) * shade, Mix(body.g, look.ink.g, ink) * shade,
              Mix(body.b, look.ink.b, ink) * shade, Mix(body.a, 1.0, ink)};
  // A highlight where the face turns the light towards the viewer.
  const Vec3 half = (kLight + Vec3(0, 0, 1)).Normalized();
  const double highlight = std::pow(std::max(0.0, Vec3::Dot(normal, half)), 24.0) * 0.35;
  colour.r = std::min(1.0, colour.r + highlight);
  colour.g = std::min(1.0, colour.g + highlight);
  colour.b = std::min(1.0, colour.b + highlight);
  // The highlight adds to alpha too, so that it shows on a clear body.
  colour.a = std::min(1.0, colour.a + highlight);
  return colour;
}

void DieIconRenderer::Render(Canvas& canvas, int x, int y, int size, const Mat3& pose, const Look& look) const {
  const Mat3 toModel = Transposed(pose);
  const Vec3 direction = toModel * Vec3(0, 0, -1);
  const double half = size * 0.5;
  // The outline as seen is centred and fills the square up to a thin margin.
  double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
  // The solid is convex, so its turned vertices alone give the bounds of the outline.
  for (const Vec3& vertex : model_.solid().vertices()) {
    const Vec3 seen = pose * vertex;
    left = std::min(left, seen.x), right = std::max(right, seen.x);
    bottom = std::min(bottom, seen.y), top = std::max(top, seen.y);
  }
  // The longer side of the outline takes 0.95 of the square: an extent of 1.9 in 88 pixels comes
  // to 83.6 pixels.
  const double unitsPerPixel = std::max(right - left, top - bottom) * 0.5 / (half * kFill);
  const double centreX = (left + right) * 0.5, centreY = (bottom + top) * 0.5;
  canvas.Shade(x, y, x + size, y + size, [&](double px, double py) -> Rgba {
    // Rays start at z = 2, outside the solid's radius of 1. The y term is reversed because canvas
    // rows run downwards.
    const Vec3 view(centreX + (px - x - half) * unitsPerPixel, centreY + (y + half - py) * unitsPerPixel, 2.0);
    auto hit = Cast(toModel * view, direction);
    // Misses count as clear samples, which gives pixels on the outline a partial alpha.
    if (!hit) return {0, 0, 0, 0};
    return ShadeHit(*hit, pose, look);
  });
}
