/*
 * Turns a die model into a JSON mesh and writes it under the Models folder. Faces are walked in
 * order and each adds its own copies of its corners, so positions, normals and uvs stay parallel,
 * and a running vertex offset ties the triangle indices to them. The reading directions follow,
 * numbered from 1.
 */
#include "tools/bake/MeshBaker.h"

#include <cmath>
#include <string>

#include "tools/bake/JsonNumber.h"

namespace {

void Push(nlohmann::json& array, const Vec3& v) {
  array.push_back(JsonNumber::Round(v.x));
  array.push_back(JsonNumber::Round(v.y));
  array.push_back(JsonNumber::Round(v.z));
}

}  // namespace

nlohmann::json MeshBaker::ToJson(const DieModel& model) {
  nlohmann::json positions = nlohmann::json::array();
  nlohmann::json normals = nlohmann::json::array();
  nlohmann::json uvs = nlohmann::json::array();
  nlohmann::json indices = nlohmann::json::array();
  const auto& vertices = model.solid().vertices();
  const FaceGrid& grid = model.grid();
  std::uint32_t next = 0;
  for (std::size_t f = 0; f < model.faces().size(); ++f) {
    const DieModel::Face& face = model.faces()[f];
    const int index = static_cast<int>(f);
    for (int corner : face.corners) {
      const Vec3& p = vertices[corner];
      Push(positions, p);
      // All corners of a face carry the same normal, so a corner cannot be shared with a
      // neighbouring face without losing the flat shading.
      Push(normals, face.normal);
      Vec3 d = p - face.centre;
      uvs.push_back(JsonNumber::Round(model.PixelX(index, Vec3::Dot(d, face.right)) / grid.width()));
      // Subtracting from 1 makes v run opposite to PixelY.
      uvs.push_back(JsonNumber::Round(1.0 - model.PixelY(index, Vec3::Dot(d, face.up)) / grid.height()));
    }
    // A fan from the first corner, which relies on a convex face: five corners give (0,1,2),
    // (0,2,3), (0,3,4), each plus `next`.
    for (std::uint32_t i = 1; i + 1 < face.corners.size(); ++i) {
      indices.push_back(next);
      indices.push_back(next + i);
      indices.push_back(next + i + 1);
    }
    // Counts vertices, not the three numbers each one adds to `positions`.
    next += static_cast<std::uint32_t>(face.corners.size());
  }
  nlohmann::json faces = nlohmann::json::array();
  for (std::size_t i = 0; i < model.readDirections().size(); ++i) {
    nlohmann::json direction = nlohmann::json::array();
    Push(direction, model.readDirections()[i]);
    faces.push_back({{"value", static_cast<int>(i) + 1}, {"normal", direction}});
  }
  return {{"positions", positions}, {"normals", normals}, {"uvs", uvs}, {"indices", indices}, {"faces", faces},
          {"readAt", DieKinds::ReadAtVertex(model.kind()) ? "vertex" : "face"}};
}

void MeshBaker::Bake(const DieModel& model, const OutputTree& out) {
  out.WriteText("Models/" + std::string(DieKinds::Name(model.kind())) + ".json", ToJson(model).dump() + "\n");
}
