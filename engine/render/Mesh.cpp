/*
 * Builds triangle meshes from baked JSON or from code and derives their normals and bounds.
 * Loading runs from the Resources cache through LoadResource to FromJson, which fills the arrays,
 * checks them against each other and only then computes what the asset left out. The derived steps
 * index the arrays without checks of their own, so validation has to come first. Each
 * recalculation also raises the revision, which tells the renderer to upload the mesh again.
 */
#include "engine/render/Mesh.h"

#include <array>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

// Reads a flat number array whose length must divide by the stride: 7 numbers with stride 3 leave
// a remainder of 1 and throw. A missing key gives an empty array, which leaves it to the caller
// whether the data is optional.
std::vector<float> FloatArray(const nlohmann::json& document, const char* key, std::size_t stride) {
  if (!document.contains(key)) return {};
  const auto& array = document.at(key);
  if (!array.is_array()) throw std::runtime_error(std::string("\"") + key + "\" is not an array");
  std::vector<float> values;
  values.reserve(array.size());
  for (const auto& item : array) {
    if (!item.is_number()) throw std::runtime_error(std::string("\"") + key + "\" holds a value that is not a number");
    values.push_back(item.get<float>());
  }
  if (values.size() % stride != 0) {
    throw std::runtime_error(std::string("\"") + key + "\" length is not a multiple of " + std::to_string(stride));
  }
  return values;
}

// Groups x, y, z triples, so six floats become two vectors. A remainder would be dropped silently,
// but FloatArray has already refused such lengths.
std::vector<Vector3> ToVector3(const std::vector<float>& values) {
  std::vector<Vector3> out(values.size() / 3);
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = {values[i * 3], values[i * 3 + 1], values[i * 3 + 2]};
  return out;
}

std::vector<Vector2> ToVector2(const std::vector<float>& values) {
  std::vector<Vector2> out(values.size() / 2);
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = {values[i * 2], values[i * 2 + 1]};
  return out;
}

// Faces are optional. A missing "normal" or "value" makes at() throw a JSON error, which FromJson
// converts to a runtime error.
std::vector<Mesh::Face> ReadFaces(const nlohmann::json& document) {
  std::vector<Mesh::Face> faces;
  if (!document.contains("faces")) return faces;
  for (const auto& item : document.at("faces")) {
    const auto& normal = item.at("normal");
    if (!normal.is_array() || normal.size() != 3) throw std::runtime_error("a face normal is not three numbers");
    faces.push_back({item.at("value").get<int>(),
                     {normal[0].get<float>(), normal[1].get<float>(), normal[2].get<float>()}});
  }
  return faces;
}

// Normals and uvs may be absent, since FromJson fills them in afterwards, but when present they
// need one entry per vertex. With 24 positions, the largest index allowed is 23.
void CheckConsistent(const Mesh& mesh) {
  if (mesh.positions.empty()) throw std::runtime_error("the mesh has no positions");
  if (!mesh.normals.empty() && mesh.normals.size() != mesh.positions.size()) {
    throw std::runtime_error("normals and positions differ in count");
  }
  if (!mesh.uvs.empty() && mesh.uvs.size() != mesh.positions.size()) {
    throw std::runtime_error("uvs and positions differ in count");
  }
  if (mesh.indices.size() % 3 != 0) throw std::runtime_error("indices do not form whole triangles");
  for (auto index : mesh.indices) {
    if (index >= mesh.positions.size()) throw std::runtime_error("an index points past the last vertex");
  }
}

// One face of the cube: four corners counter-clockwise seen from outside.
void AddCubeFace(Mesh& mesh, Vector3 normal, Vector3 right, Vector3 up, float half) {
  // Taken before the corners are added, so the indices point at this face's own vertices: the
  // second face starts at 4 and adds 4, 5, 6, 4, 6, 7. Faces share no vertices, which keeps their
  // normals flat.
  auto base = static_cast<std::uint32_t>(mesh.positions.size());
  const Vector2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (const auto& c : corners) {
    // For the +x face with half 0.5, corner (-1, -1) gives ((1, 0, 0) + (0, 0, 1) + (0, -1, 0)) *
    // 0.5 = (0.5, -0.5, 0.5).
    mesh.positions.push_back((normal + right * c.x + up * c.y) * half);
    mesh.normals.push_back(normal);
    mesh.uvs.push_back({(c.x + 1) * 0.5f, (c.y + 1) * 0.5f});
  }
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
}

// Loader callback for Resources: both a missing file and a malformed one end as a console error
// and null, and no parsing exception derived from std::exception leaves it.
std::shared_ptr<Mesh> LoadResource(std::string_view path) {
  static constexpr std::array<std::string_view, 1> kExtensions{".json"};
  auto bytes = Resources::ReadBytes(path, kExtensions);
  if (!bytes) {
    Console::Error("Mesh not found: " + std::string(path));
    return nullptr;
  }
  auto slash = path.find_last_of('/');
  std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
  try {
    return Mesh::FromJson(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), name);
  } catch (const std::exception& error) {
    Console::Error("Mesh " + std::string(path) + " is malformed: " + error.what());
    return nullptr;
  }
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Load(std::string_view path) {
  // Runs once per process and must precede the Load below, which needs the loader to be known.
  static const bool registered = [] {
    Resources::RegisterLoader<Mesh>(LoadResource);
    return true;
  }();
  (void)registered;
  return Resources::Load<Mesh>(path);
}

std::shared_ptr<Mesh> Mesh::FromJson(std::string_view text, std::string name) {
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& error) {
    throw std::runtime_error(std::string("not JSON: ") + error.what());
  }
  if (!document.is_object()) throw std::runtime_error("the document is not an object");
  auto mesh = std::make_shared<Mesh>();
  mesh->name = std::move(name);
  try {
    mesh->positions = ToVector3(FloatArray(document, "positions", 3));
    mesh->normals = ToVector3(FloatArray(document, "normals", 3));
    mesh->uvs = ToVector2(FloatArray(document, "uvs", 2));
    // Indices arrive as floats like the other arrays, so each is converted to an integer and back
    // to prove it whole: 2.5 becomes 2, differs and is refused.
    for (float index : FloatArray(document, "indices", 1)) {
      if (index < 0 || index != static_cast<float>(static_cast<std::uint32_t>(index))) {
        throw std::runtime_error("an index is not a whole non-negative number");
      }
      mesh->indices.push_back(static_cast<std::uint32_t>(index));
    }
    mesh->faces = ReadFaces(document);
  } catch (const nlohmann::json::exception& error) {
    throw std::runtime_error(error.what());
  }
  // Must precede RecalculateNormals, which uses the indices to address positions directly.
  CheckConsistent(*mesh);
  if (mesh->normals.empty()) mesh->RecalculateNormals();
  if (mesh->uvs.empty()) mesh->uvs.assign(mesh->positions.size(), Vector2::zero());
  mesh->RecalculateBounds();
  return mesh;
}

std::shared_ptr<Mesh> Mesh::Cube(float size) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "Cube";
  float half = size * 0.5f;
  // In every call right x up equals the normal; that is what makes the corners run
  // counter-clockwise from outside. Here (0, 0, -1) x (0, 1, 0) = (1, 0, 0). Swapping or negating
  // one axis would turn the face inside out.
  AddCubeFace(*mesh, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}, half);
  AddCubeFace(*mesh, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}, half);
  AddCubeFace(*mesh, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}, half);
  AddCubeFace(*mesh, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}, half);
  AddCubeFace(*mesh, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, half);
  AddCubeFace(*mesh, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}, half);
  mesh->RecalculateBounds();
  return mesh;
}

std::shared_ptr<Mesh> Mesh::Quad(float width, float height) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "Quad";
  float w = width * 0.5f;
  float h = height * 0.5f;
  mesh->positions = {{-w, -h, 0}, {w, -h, 0}, {w, h, 0}, {-w, h, 0}};
  mesh->normals.assign(4, {0, 0, 1});
  mesh->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // Two triangles share the diagonal from corner 0 to corner 2, both counter-clockwise seen from
  // +z.
  mesh->indices = {0, 1, 2, 0, 2, 3};
  mesh->RecalculateBounds();
  return mesh;
}

void Mesh::RecalculateBounds() {
  if (positions.empty()) {
    bounds = Bounds();
  } else {
    // Starts at a real vertex rather than the origin, so a mesh lying away from the origin does
    // not get a box stretched back to it.
    bounds = Bounds(positions.front(), Vector3::zero());
    for (const auto& p : positions) bounds.Encapsulate(p);
  }
  Apply();
}

// Sums the normals of all triangles that use a vertex, then normalises. Vertices shared between
// triangles come out smooth; a triangle with its own three vertices stays flat.
void Mesh::RecalculateNormals() {
  normals.assign(positions.size(), Vector3::zero());
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    Vector3 a = positions[indices[i]];
    Vector3 b = positions[indices[i + 1]];
    Vector3 c = positions[indices[i + 2]];
    // The cross product is twice as long as the triangle's area, so larger triangles weigh more in
    // the sum. It is left unnormalised for that reason.
    Vector3 normal = Vector3::Cross(b - a, c - a);
    for (int corner = 0; corner < 3; ++corner) normals[indices[i + corner]] += normal;
  }
  for (auto& normal : normals) normal = normal.normalized();
  Apply();
}

}  // namespace engine
