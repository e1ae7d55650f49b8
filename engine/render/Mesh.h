#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Bounds.h"
#include "engine/render/ResourceId.h"

namespace engine {

// Triangle mesh in CPU memory; the renderer uploads it on first draw and again whenever
// `revision()` changes (call `RecalculateBounds()` or `Apply()` after editing).
class Mesh {
 public:
  struct Face {
    int value = 0;
    Vector3 normal;
  };

  std::string name;
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Vector2> uvs;
  std::vector<std::uint32_t> indices;  // triangles, counter-clockwise seen from outside
  std::vector<Face> faces;             // the die faces of a baked die model, if any
  Bounds bounds;

  // <assetPath>/<path>.json, cached by path through engine::Resources; null (with a console error) when missing or bad.
  static std::shared_ptr<Mesh> Load(std::string_view path);
  // Parses the baked JSON form; throws std::runtime_error naming what is wrong.
  static std::shared_ptr<Mesh> FromJson(std::string_view text, std::string name = {});

  // Unit cube centred on the origin with flat faces and one uv square per face.
  static std::shared_ptr<Mesh> Cube(float size = 1.0f);
  // Quad in the xy plane facing +z.
  static std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);

  void RecalculateBounds();
  void RecalculateNormals();  // flat normals per triangle corner
  void Apply() { ++revision_; }

  std::uint64_t id() const { return id_.value(); }
  std::uint64_t revision() const { return revision_; }

 private:
  ResourceId id_;
  std::uint64_t revision_ = 0;
};

}  // namespace engine
