#include "tools/bake/DieModel.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "tools/bake/IdealSolid.h"
#include "tools/bake/SolidFit.h"

namespace {

// Share of the cell's half width that the face's farthest corner reaches.
constexpr double kCellFill = 0.94;

SolidFit::Result FitToListed(DieKind kind) {
  const std::vector<Vec3>& listed = DieKinds::ReadDirections(kind);
  if (kind != DieKind::d10) return SolidFit::Fit(IdealSolid::Directions(kind), listed);
  // The slope of the ten-sided die's faces is part of the fit.
  // Slopes far from the listed ones may pair no turn one to one; those are skipped.
  std::optional<SolidFit::Result> best;
  for (int step = 450; step <= 850; ++step) {
    try {
      SolidFit::Result candidate = SolidFit::Fit(IdealSolid::Directions(kind, step / 1000.0), listed);
      if (!best || candidate.residual < best->residual) best = candidate;
    } catch (const std::runtime_error&) {
    }
  }
  if (!best) throw std::runtime_error("solid fit: no ten-sided solid matches the listed directions");
  return *best;
}

std::vector<Vec3> FacePlanes(DieKind kind, const std::vector<Vec3>& readDirections) {
  std::vector<Vec3> planes = readDirections;
  // A four-sided die shows number n on top when it rests on the face opposite vertex n.
  if (DieKinds::ReadAtVertex(kind))
    for (Vec3& plane : planes) plane = -plane;
  return planes;
}

int NearestDirection(const std::vector<Vec3>& directions, const Vec3& direction) {
  int best = 0;
  for (std::size_t i = 1; i < directions.size(); ++i)
    if (Vec3::Dot(directions[i], direction) > Vec3::Dot(directions[best], direction)) best = static_cast<int>(i);
  return best;
}

}  // namespace

DieModel::DieModel(DieKind kind, Polyhedron solid, std::vector<Vec3> readDirections)
    : kind_(kind), solid_(std::move(solid)), grid_(kind), readDirections_(std::move(readDirections)) {}

DieModel DieModel::Build(DieKind kind) {
  SolidFit::Result fit = FitToListed(kind);
  Polyhedron solid = Polyhedron::FromPlanes(FacePlanes(kind, fit.directions));
  solid.Scale(1.0 / solid.CircumRadius());
  DieModel model(kind, std::move(solid), fit.directions);
  model.BuildFaces();
  return model;
}

void DieModel::BuildFaces() {
  const auto& vertices = solid_.vertices();
  for (std::size_t f = 0; f < solid_.faces().size(); ++f) {
    Face face;
    face.value = static_cast<int>(f) + 1;
    face.normal = solid_.normals()[f];
    face.corners = solid_.faces()[f];
    face.centre = face.normal * Vec3::Dot(face.normal, vertices[face.corners[0]]);
    if (DieKinds::ReadAtVertex(kind_))
      for (int corner : face.corners)
        face.cornerValues.push_back(NearestDirection(readDirections_, vertices[corner].Normalized()) + 1);
    face.up = ChooseUp(face);
    face.right = Vec3::Cross(face.up, face.normal);
    double extent = 0.0;
    for (int corner : face.corners) {
      Vec3 d = vertices[corner] - face.centre;
      extent = std::max({extent, std::abs(Vec3::Dot(d, face.right)), std::abs(Vec3::Dot(d, face.up))});
    }
    face.pixelsPerUnit = kCellFill * 0.5 * FaceGrid::kCellSize / extent;
    faces_.push_back(face);
  }
}

// The marks of a face stand towards one of its corners (a square: one of its sides), the
// one highest along the die's z axis, or y for faces that look along z. The kite of the
// ten-sided die stands towards its pole.
Vec3 DieModel::ChooseUp(const Face& face) const {
  const auto& vertices = solid_.vertices();
  std::vector<Vec3> candidates;
  const std::size_t n = face.corners.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vec3& corner = vertices[face.corners[i]];
    candidates.push_back(n == 4 && kind_ == DieKind::d6 ? (corner + vertices[face.corners[(i + 1) % n]]) * 0.5 : corner);
  }
  Vec3 reference = std::abs(face.normal.z) < 0.9 ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  auto score = [&](const Vec3& candidate) {
    Vec3 d = candidate - face.centre;
    return kind_ == DieKind::d10 ? d.Length() : Vec3::Dot(d.Normalized(), reference);
  };
  const Vec3* best = &candidates[0];
  for (const Vec3& candidate : candidates)
    if (score(candidate) > score(*best) + 1e-9) best = &candidate;
  return (*best - face.centre).Normalized();
}

double DieModel::PixelX(int index, double faceRight) const {
  return grid_.CentreX(index) + faceRight * faces_[index].pixelsPerUnit;
}

double DieModel::PixelY(int index, double faceUp) const {
  return grid_.CentreY(index) - faceUp * faces_[index].pixelsPerUnit;
}
