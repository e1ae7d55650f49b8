// The face textures: one per kind, marking and ink; every face's cell carries its marks
// and no mark runs over the outline of its face.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "tests/tools/BakedAssets.h"

namespace {

struct TextureCase {
  std::string kind;
  std::string marking;
  std::string ink;
  int faces;
};

void PrintTo(const TextureCase& c, std::ostream* out) { *out << c.kind << " " << c.marking << " " << c.ink; }

// Each kind has numbers in both inks, and d6 and d10 have one more marking each, which makes 12 +
// 2 + 2 = 16 cases.
std::vector<TextureCase> Cases() {
  std::vector<TextureCase> cases;
  const std::vector<std::pair<std::string, int>> kinds = {{"d4", 4}, {"d6", 6}, {"d8", 8}, {"d10", 10}, {"d12", 12}, {"d20", 20}};
  for (const auto& [kind, faces] : kinds)
    for (const std::string ink : {"black", "white"}) {
      cases.push_back({kind, "number", ink, faces});
      if (kind == "d6") cases.push_back({kind, "dots", ink, faces});
      if (kind == "d10") cases.push_back({kind, "x10", ink, faces});
    }
  return cases;
}

struct UvTriangle {
  double u[3], v[3];
  // A point is inside when its cross products with the three edges do not differ in sign from the
  // first one. Comparing signs makes the test work for either winding, and the small allowance
  // counts points on the outline as inside.
  bool Contains(double pu, double pv) const {
    double s = 0;
    for (int i = 0; i < 3; ++i) {
      int j = (i + 1) % 3;
      double cross = (u[j] - u[i]) * (pv - v[i]) - (v[j] - v[i]) * (pu - u[i]);
      if (i == 0) s = cross;
      if (cross * s < -1e-12) return false;
    }
    return true;
  }
};

// The uv triangles of the whole mesh: every inked pixel must fall on one of them.
std::vector<UvTriangle> UvTriangles(const std::string& kind) {
  const nlohmann::json mesh = BakedAssets::Json("Models/" + kind + ".json");
  const auto& uvs = mesh.at("uvs");
  const auto& indices = mesh.at("indices");
  std::vector<UvTriangle> triangles;
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    UvTriangle triangle{};
    for (int k = 0; k < 3; ++k) {
      // One index selects a pair of numbers in the flat uv list, so it is doubled for u and
      // doubled plus one for v.
      std::size_t index = indices[t + k].get<std::size_t>();
      triangle.u[k] = uvs[index * 2].get<double>();
      triangle.v[k] = uvs[index * 2 + 1].get<double>();
    }
    triangles.push_back(triangle);
  }
  return triangles;
}

class FaceTextureTest : public ::testing::TestWithParam<TextureCase> {};

TEST_P(FaceTextureTest, EveryFaceCellCarriesItsMarksInInk) {
  const TextureCase& c = GetParam();
  const BakedAssets::Picture picture = BakedAssets::Png("Textures/" + c.kind + "/" + c.marking + "-" + c.ink + ".png");
  // The same grid as in the mesh test, so the cells match the uvs: 12 faces give 4 columns and 3
  // rows.
  const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(c.faces))));
  const int rows = (c.faces + columns - 1) / columns;
  // Without an even division the cell size would be truncated and the loops below would drift away
  // from the real cells.
  ASSERT_EQ(picture.width % columns, 0);
  const int cell = picture.width / columns;
  ASSERT_EQ(picture.height, rows * cell);
  ASSERT_GE(cell, 100) << "a face needs at least 100 pixels to stay readable";
  const std::uint8_t inkValue = c.ink == "white" ? 255 : 40;
  for (int face = 0; face < c.faces; ++face) {
    int inked = 0;
    // The bounds start inverted so that the first inked pixel sets all four. In a cell without ink
    // the span stays negative and the size check fails.
    int top = cell, bottom = -1, left = cell, right = -1;
    for (int y = 0; y < cell; ++y)
      for (int x = 0; x < cell; ++x) {
        const std::uint8_t* p = picture.At((face % columns) * cell + x, (face / columns) * cell + y);
        // The colour is checked before the alpha test, so transparent pixels must carry the ink
        // colour too. Texture filtering would otherwise blend a foreign colour into the edges of
        // the marks.
        if (c.ink == "white") {
          EXPECT_EQ(p[0], inkValue);
        } else {
          EXPECT_LE(p[0], inkValue);
        }
        if (p[3] <= 128) continue;
        ++inked;
        top = std::min(top, y), bottom = std::max(bottom, y), left = std::min(left, x), right = std::max(right, x);
      }
    // Big marks: they span a good part of the cell (the face fills the cell), and are
    // solid strokes, not hairlines.
    const int span = std::max(bottom - top, right - left);
    // In a cell of 100 pixels the mark must span more than 25. With a span of 40 it needs more
    // than 1600 / 20 = 80 inked pixels, and fewer than 5000 in any case.
    EXPECT_GT(span, cell * 25 / 100) << "face " << face + 1;
    EXPECT_GT(inked, span * span / 20) << "face " << face + 1;
    EXPECT_LT(inked, cell * cell / 2) << "face " << face + 1;
  }
}

TEST_P(FaceTextureTest, MarksStayInsideTheirFaces) {
  const TextureCase& c = GetParam();
  const BakedAssets::Picture picture = BakedAssets::Png("Textures/" + c.kind + "/" + c.marking + "-" + c.ink + ".png");
  const std::vector<UvTriangle> triangles = UvTriangles(c.kind);
  int outside = 0;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      // Fainter pixels are ignored as the soft fringe of a mark. The limit is far below the 128 of
      // the other test, so half-transparent edges still count here.
      if (picture.At(x, y)[3] < 16) continue;
      // One corner of the pixel on a triangle is enough, so a pixel cut by the outline passes.
      // Rows run downwards and v upwards: the pixels of row 0 have corners at v = 1 and v = 1 - 1
      // / height.
      bool covered = false;
      for (double dy : {0.0, 1.0})
        for (double dx : {0.0, 1.0})
          for (const UvTriangle& t : triangles)
            covered = covered || t.Contains((x + dx) / picture.width, 1.0 - (y + dy) / picture.height);
      // Counted instead of asserted on the spot, so a misplaced mark gives one failure with its
      // size and not one per pixel.
      if (!covered) ++outside;
    }
  EXPECT_EQ(outside, 0);
}

// Kind, marking and ink together keep the test names unique.
INSTANTIATE_TEST_SUITE_P(Textures, FaceTextureTest, ::testing::ValuesIn(Cases()), [](const auto& param) {
  return param.param.kind + "_" + param.param.marking + "_" + param.param.ink;
});

}  // namespace
