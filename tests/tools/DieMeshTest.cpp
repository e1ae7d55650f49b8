// The baked die meshes: face directions and numbers as the face readers expect them,
// closed convex solids with outward normals, uvs in the cell of their face.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/tools/BakedAssets.h"

namespace {

struct V3 {
  double x = 0, y = 0, z = 0;
  V3 operator-(const V3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  V3 operator+(const V3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  V3 operator*(double s) const { return {x * s, y * s, z * s}; }
  double Dot(const V3& o) const { return x * o.x + y * o.y + z * o.z; }
  V3 Cross(const V3& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
  double Length() const { return std::sqrt(Dot(*this)); }
  // The vector must not have zero length, as the division would then give non-finite components.
  V3 Normalized() const { return *this * (1.0 / Length()); }
};

// Entry i belongs to number i + 1. The directions are rounded and not of unit length, so they are
// normalized before a comparison. For the d4 they point at vertices, for the other kinds at face
// centres.
struct Kind {
  std::string name;
  std::vector<V3> listed;  // the face-direction table of the readers, by number
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const Kind& kind, std::ostream* out) { *out << kind.name; }

// The table is built on the first call and shared by reference afterwards.
const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {"d4", {{0.81, 0.47, -0.33}, {0, -0.94, -0.33}, {-0.81, 0.47, -0.33}, {0, 0, 0.99}}},
      {"d6", {{0, 0, 1}, {0, -1, 0}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}}},
      {"d8", {{0, -0.8, 0.5}, {0.8, 0, -0.5}, {0.8, 0, 0.5}, {0, -0.8, -0.5}, {0, 0.8, 0.5}, {-0.8, 0, -0.5},
              {-0.8, 0, 0.5}, {0, 0.8, -0.5}}},
      {"d10", {{0.4, -0.7, 0.7}, {0.4, 0.7, -0.7}, {-0.7, 0.2, 0.7}, {0, -0.7, -0.7}, {0, 0.7, 0.7},
               {0.7, -0.2, -0.7}, {-0.4, -0.7, 0.7}, {-0.4, 0.7, -0.7}, {0.7, 0.2, 0.7}, {-0.7, -0.2, -0.7}}},
      {"d12", {{0, 0, -0.9}, {-0.8, 0.2, -0.45}, {0.5, 0.7, 0.4}, {0, 0.9, -0.45}, {0.5, -0.7, -0.45},
               {0.8, 0.2, -0.45}, {-0.8, -0.2, 0.45}, {-0.5, 0.7, 0.45}, {0, -0.9, 0.45}, {-0.5, -0.7, -0.45},
               {0.8, -0.2, 0.45}, {0, 0, 0.9}}},
      {"d20", {{0, -0.97, 0.2},     {0, 0.59, -0.8},     {0.55, -0.19, 0.79},  {-0.9, 0.35, -0.17},
               {-0.29, -0.55, -0.75}, {-0.35, 0.48, 0.79}, {0.55, -0.75, -0.17}, {0.6, 0.77, 0.16},
               {-0.55, -0.15, 0.75}, {0.9, 0.35, -0.14},  {-0.9, -0.35, 0.21},  {0.62, 0.16, -0.765},
               {-0.55, -0.83, -0.13}, {-0.55, 0.81, 0.15}, {0.42, -0.46, -0.75}, {0.35, 0.48, 0.8},
               {0.94, -0.29, 0.14},  {-0.55, 0.15, -0.81}, {0, -0.55, 0.81},    {0, 1, -0.2}}},
  };
  return kinds;
}

// The face readers' rule: inside ±0.45 on every axis, the smallest sum of differences
// below 1 wins, ties to the lower number.
int ReadFace(const Kind& kind, const V3& up) {
  // Stays 0 when no direction is close enough, which no face uses as its number.
  int value = 0;
  double best = 1.0;
  for (std::size_t i = 0; i < kind.listed.size(); ++i) {
    // For example, the d10 entry (0.4, -0.7, 0.7) has length 1.068 and becomes (0.375, -0.656,
    // 0.656).
    V3 n = kind.listed[i].Normalized();
    V3 d = up - n;
    // A tilted die can read as nothing: for a d6 with up = (0, 0.6, 0.8), face 1 differs by 0.6 in
    // y and face 5 by 0.8 in z, so both are skipped, as are the other four, and the result is 0.
    if (std::abs(d.x) >= 0.45 || std::abs(d.y) >= 0.45 || std::abs(d.z) >= 0.45) continue;
    double sum = std::abs(d.x) + std::abs(d.y) + std::abs(d.z);
    if (sum < best) best = sum, value = static_cast<int>(i) + 1;
  }
  return value;
}

// The index counts triples, not numbers: index 2 reads elements 6, 7 and 8. A lone vector, such as
// the normal of a face entry, is read with index 0.
V3 ToV3(const nlohmann::json& array, std::size_t index) {
  return {array[index * 3].get<double>(), array[index * 3 + 1].get<double>(), array[index * 3 + 2].get<double>()};
}

// One flat face of the mesh: its outward normal and the corners of its triangles.
struct MeshFace {
  V3 normal;
  // Indices into the arrays of Mesh, three in a row per triangle. A corner shared by two triangles
  // of the face is listed twice.
  std::vector<std::size_t> vertices;
};

// Positions, normals and uvs run in parallel, so one index addresses all three. The faces stay as
// JSON, with the entry for number n expected at position n - 1.
struct Mesh {
  std::vector<V3> positions, normals;
  std::vector<std::array<double, 2>> uvs;
  std::vector<std::uint32_t> indices;
  nlohmann::json faces;

  explicit Mesh(const nlohmann::json& json) : faces(json.at("faces")) {
    const auto& p = json.at("positions");
    const auto& n = json.at("normals");
    const auto& uv = json.at("uvs");
    // The positions set the vertex count, so the other two arrays must cover as many vertices. Uvs
    // hold two numbers each: vertex 3 has its pair at elements 6 and 7.
    for (std::size_t i = 0; i < p.size() / 3; ++i) {
      positions.push_back(ToV3(p, i));
      normals.push_back(ToV3(n, i));
      uvs.push_back({uv[i * 2].get<double>(), uv[i * 2 + 1].get<double>()});
    }
    for (const auto& index : json.at("indices")) indices.push_back(index.get<std::uint32_t>());
  }

  // Triangles are grouped by the normal of their first corner. That is enough because the normals
  // are flat: the solid test below checks that all three corners carry the normal of their
  // triangle's plane.
  std::vector<MeshFace> Faces() const {
    std::vector<MeshFace> result;
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
      V3 n = normals[indices[t]];
      // Looked up afresh for each triangle, since emplace_back may move the elements and leave an
      // older pointer dangling.
      MeshFace* face = nullptr;
      for (MeshFace& candidate : result)
        if ((candidate.normal - n).Length() < 1e-4) face = &candidate;
      if (!face) face = &result.emplace_back(MeshFace{n, {}});
      for (int k = 0; k < 3; ++k) face->vertices.push_back(indices[t + k]);
    }
    return result;
  }
};

class DieMeshTest : public ::testing::TestWithParam<Kind> {
 protected:
  Mesh Load() const { return Mesh(BakedAssets::Json("Models/" + GetParam().name + ".json")); }
  // A d4 resting on a face has a vertex on top and no face, so its number belongs to that vertex.
  bool ReadAtVertex() const { return GetParam().name == "d4"; }
};

TEST_P(DieMeshTest, ListsEveryNumberAlongItsTableDirection) {
  const Kind& kind = GetParam();
  const Mesh mesh = Load();
  ASSERT_EQ(mesh.faces.size(), kind.listed.size());
  for (std::size_t i = 0; i < kind.listed.size(); ++i) {
    SCOPED_TRACE("face " + std::to_string(i + 1));
    EXPECT_EQ(mesh.faces[i].at("value").get<int>(), static_cast<int>(i) + 1);
    V3 n = ToV3(mesh.faces[i].at("normal"), 0);
    EXPECT_NEAR(n.Length(), 1.0, 1e-5);
    V3 d = n - kind.listed[i].Normalized();
    // The tolerance is wide because the table is rounded. The ReadFace check after it makes sure
    // that the deviation still leads to the right number.
    EXPECT_LT(std::max({std::abs(d.x), std::abs(d.y), std::abs(d.z)}), 0.1);
    EXPECT_EQ(ReadFace(kind, n), static_cast<int>(i) + 1);
  }
}

TEST_P(DieMeshTest, IsAClosedConvexSolidWithOutwardFlatNormals) {
  const Mesh mesh = Load();
  ASSERT_FALSE(mesh.indices.empty());
  ASSERT_EQ(mesh.indices.size() % 3, 0u);
  // Counts directed edges, from one corner position to the next, over all triangles.
  std::map<std::pair<std::string, std::string>, int> edges;
  auto key = [&](std::uint32_t index) {
    // Corners are compared by position and not by index: a vertex has one normal, so faces that
    // meet at a corner need separate vertices there. Rounding to four decimals absorbs small
    // differences between these copies.
    const V3& p = mesh.positions[index];
    char text[96];
    std::snprintf(text, sizeof text, "%.4f %.4f %.4f", p.x, p.y, p.z);
    return std::string(text);
  };
  for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
    const V3 a = mesh.positions[mesh.indices[t]], b = mesh.positions[mesh.indices[t + 1]],
             c = mesh.positions[mesh.indices[t + 2]];
    // By the right-hand rule this points outwards when the corners run counter-clockwise as seen
    // from outside, so the checks below test the winding as well as the stored normals.
    const V3 geometric = (b - a).Cross(c - a).Normalized();
    for (int k = 0; k < 3; ++k) EXPECT_NEAR((mesh.normals[mesh.indices[t + k]] - geometric).Length(), 0.0, 1e-4);
    // The dot product is the distance of the triangle's plane from the origin along the normal. A
    // positive value puts the centre of the die behind the plane.
    EXPECT_GT(geometric.Dot(a), 0.0) << "normal points inwards";
    // In a convex solid no vertex lies in front of the plane of any triangle. The small allowance
    // covers rounding and the vertices in the plane itself.
    for (const V3& p : mesh.positions) EXPECT_LE(geometric.Dot(p - a), 1e-5) << "not convex";
    // The modulo closes the loop: for k = 2 the third corner is paired with the first.
    for (int k = 0; k < 3; ++k) ++edges[{key(mesh.indices[t + k]), key(mesh.indices[t + (k + 1) % 3])}];
  }
  // On a closed surface with consistent winding, two triangles meet at an edge and walk it in
  // opposite directions. A cube cut into 12 triangles gives 36 directed edges, which must form 18
  // such pairs.
  for (const auto& [edge, count] : edges) {
    EXPECT_EQ(count, 1) << "edge " << edge.first << " -> " << edge.second << " used twice the same way";
    EXPECT_EQ(edges.count({edge.second, edge.first}), 1u) << "open edge " << edge.first << " -> " << edge.second;
  }
}

// The farthest vertex has to lie at distance 1. The d4 check below depends on it, as it compares
// vertex positions directly with unit directions.
TEST_P(DieMeshTest, FitsTheUnitSphere) {
  const Mesh mesh = Load();
  double radius = 0.0;
  for (const V3& p : mesh.positions) radius = std::max(radius, p.Length());
  EXPECT_NEAR(radius, 1.0, 1e-5);
}

// Resting on the opposite side, the point straight above the centre reads the number:
// the centre of the top face, or for the four-sided die its top vertex.
TEST_P(DieMeshTest, TopPointAboveTheCentreLiesOnTheNumberedFaceOrVertex) {
  const Mesh mesh = Load();
  const std::vector<MeshFace> faces = mesh.Faces();
  // Also shows that the triangles merge into as many flat faces as the die has numbers.
  ASSERT_EQ(faces.size(), GetParam().listed.size());
  for (std::size_t i = 0; i < mesh.faces.size(); ++i) {
    SCOPED_TRACE("number " + std::to_string(i + 1));
    const V3 up = ToV3(mesh.faces[i].at("normal"), 0);
    bool found = false;
    if (ReadAtVertex()) {
      for (const V3& p : mesh.positions) found = found || (p - up).Length() < 1e-4;
      bool restsOnOpposite = false;
      // With the vertex on top, the die must stand on a face whose normal points straight down,
      // that is, opposite to up.
      for (const MeshFace& face : faces) restsOnOpposite = restsOnOpposite || (face.normal + up).Length() < 1e-4;
      EXPECT_TRUE(restsOnOpposite);
    } else {
      for (const MeshFace& face : faces) {
        if ((face.normal - up).Length() > 1e-4) continue;
        // The point where the line from the centre along up meets the plane of the face. Any
        // vertex of the face gives the same distance, so the first one will do.
        const V3 foot = up * up.Dot(mesh.positions[face.vertices[0]]);
        for (std::size_t t = 0; t < face.vertices.size(); t += 3) {
          const V3 a = mesh.positions[face.vertices[t]], b = mesh.positions[face.vertices[t + 1]],
                   c = mesh.positions[face.vertices[t + 2]];
          // The point is inside when it lies on the inner side of all three edges. The slightly
          // negative limit accepts a point on an edge, as on a square face cut along its diagonal,
          // where the centre lies on the cut.
          const bool inside = (b - a).Cross(foot - a).Dot(up) >= -1e-6 && (c - b).Cross(foot - b).Dot(up) >= -1e-6 &&
                              (a - c).Cross(foot - c).Dot(up) >= -1e-6;
          found = found || inside;
        }
      }
    }
    EXPECT_TRUE(found);
  }
}

TEST_P(DieMeshTest, EachFaceMapsIntoItsOwnTextureCell) {
  const Mesh mesh = Load();
  const int count = static_cast<int>(GetParam().listed.size());
  // The cells form the most nearly square grid that holds all faces, with the rows rounded up: 10
  // faces give 4 columns and (10 + 3) / 4 = 3 rows, 20 faces give 5 columns and 4 rows.
  const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
  const int rows = (count + columns - 1) / columns;
  std::map<int, int> cellUse;
  for (const MeshFace& face : mesh.Faces()) {
    double meanU = 0.0, meanV = 0.0;
    for (std::size_t v : face.vertices) meanU += mesh.uvs[v][0] / face.vertices.size(), meanV += mesh.uvs[v][1] / face.vertices.size();
    // Cells count from the top left while v grows upwards, hence 1 - v. For a d10, a mean of u =
    // 0.6 and v = 0.5 gives column 2 and row 1, so cell 2 + 4 * 1 = 6, the cell of number 7.
    const int cell = static_cast<int>(meanU * columns) + columns * static_cast<int>((1.0 - meanV) * rows);
    for (std::size_t v : face.vertices) {
      const auto& uv = mesh.uvs[v];
      EXPECT_GE(uv[0], (cell % columns) / double(columns) - 1e-6);
      EXPECT_LE(uv[0], (cell % columns + 1) / double(columns) + 1e-6);
      EXPECT_GE(1.0 - uv[1], (cell / columns) / double(rows) - 1e-6);
      EXPECT_LE(1.0 - uv[1], (cell / columns + 1) / double(rows) + 1e-6);
    }
    // The cell of face n holds the marks of number n: its normal is the listed one
    // (for the four-sided die, the face opposite vertex n).
    const V3 listed = ToV3(mesh.faces[cell].at("normal"), 0);
    EXPECT_LT(((ReadAtVertex() ? listed * -1.0 : listed) - face.normal).Length(), 1e-4) << "cell " << cell;
    ++cellUse[cell];
  }
  // As many distinct cells as numbers means that no cell is left without a face.
  EXPECT_EQ(static_cast<int>(cellUse.size()), count);
}

// Seen from outside, a triangle turns the same way in the texture as on the die, so the
// marks read the right way round and not mirrored.
TEST_P(DieMeshTest, TextureIsNotMirroredOnAnyFace) {
  const Mesh mesh = Load();
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const auto& a = mesh.uvs[mesh.indices[t]];
    const auto& b = mesh.uvs[mesh.indices[t + 1]];
    const auto& c = mesh.uvs[mesh.indices[t + 2]];
    // Twice the signed area, positive for a counter-clockwise turn: (0,0), (1,0), (0,1) gives 1,
    // and swapping the last two gives -1. The solid test establishes that the corners run
    // counter-clockwise on the die seen from outside, so a positive value here means the same
    // turn.
    const double uvArea = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
    EXPECT_GT(uvArea, 0.0) << "triangle " << t / 3;
  }
}

// The kind's name becomes the suffix of the test name, so it must be unique and consist of
// characters that GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Kinds, DieMeshTest, ::testing::ValuesIn(Kinds()),
                         [](const auto& param) { return param.param.name; });

}  // namespace
