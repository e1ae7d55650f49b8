// The icon capture tool: its six pictures of the blank dice, on a transparent background,
// have the silhouettes of the history outlines the asset baker draws.
#include "menu/DiceCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/Program.h"
#include "catalog/DiceResourceData.h"
#include "engine/render/Texture.h"
#include "engine/ui/SpriteAtlas.h"

namespace {

constexpr int kGrid = 64;
constexpr float kTouched = 0.02f;

// Where a picture is covered (alpha over a half), cropped to what it touches and resampled
// to a square grid, so pictures of any size and margin compare by shape alone. The crop
// counts every touched pixel: a sharp tip drawn small covers less than half of its pixels.
struct Silhouette {
  std::vector<bool> cells = std::vector<bool>(kGrid * kGrid, false);
  int covered = 0;
};

// `alphaAt(x, y)` over a width x height picture, y growing downwards.
template <class Alpha>
Silhouette SilhouetteOf(int width, int height, Alpha alphaAt) {
  int left = width, right = -1, top = height, bottom = -1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (alphaAt(x, y) <= kTouched) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  Silhouette shape;
  if (right < left) return shape;
  // The longer side fills the grid; the shorter keeps its proportion, centred.
  float side = static_cast<float>(std::max(right - left, bottom - top) + 1);
  float centreX = (left + right + 1) * 0.5f, centreY = (top + bottom + 1) * 0.5f;
  for (int gy = 0; gy < kGrid; ++gy) {
    for (int gx = 0; gx < kGrid; ++gx) {
      int x = static_cast<int>(centreX + ((gx + 0.5f) / kGrid - 0.5f) * side);
      int y = static_cast<int>(centreY + ((gy + 0.5f) / kGrid - 0.5f) * side);
      bool inside = x >= 0 && y >= 0 && x < width && y < height && alphaAt(x, y) > 0.5f;
      shape.cells[gy * kGrid + gx] = inside;
      shape.covered += inside;
    }
  }
  return shape;
}

float IntersectionOverUnion(const Silhouette& a, const Silhouette& b) {
  int both = 0, either = 0;
  for (std::size_t i = 0; i < a.cells.size(); ++i) {
    both += a.cells[i] && b.cells[i];
    either += a.cells[i] || b.cells[i];
  }
  return either == 0 ? 0.0f : static_cast<float>(both) / static_cast<float>(either);
}

class DiceCaptureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "dice-capture-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
};

TEST_F(DiceCaptureTest, TheSixPicturesHaveTheShapesOfTheHistoryOutlines) {
  std::string data = folder.string();
  const char* argv[] = {"dice-table", "--scene", "capture", "--data-dir", data.c_str(), "--screen", "200x200"};
  std::ostringstream out, err;
  ASSERT_EQ(Program::Main(7, argv, out, err), Program::kExitOk) << err.str();
  std::shared_ptr<engine::SpriteAtlas> atlas = engine::SpriteAtlas::Load("Atlas/ui");
  ASSERT_NE(atlas, nullptr);
  const engine::Texture& sheet = *atlas->texture();
  for (int kind = 0; kind < DiceResourceData::kTypeCount; ++kind) {
    DiceResourceData entry(static_cast<DiceResourceData::TYPE>(kind), DiceResourceData::MAT_TYPE::normal,
                           DiceResourceData::COLOR::white, DiceResourceData::FONT_TYPE::none);
    std::string name = entry.GetIconName();
    std::shared_ptr<engine::Texture> picture = engine::Texture::LoadFile(folder / "Capture" / (name + ".png"));
    ASSERT_NE(picture, nullptr) << name;
    EXPECT_EQ(picture->GetPixel(0, 0).a, 0.0f) << name << ": the background is transparent";
    const engine::UISpriteData* outline = atlas->GetSprite(name);
    ASSERT_NE(outline, nullptr) << name;
    Silhouette captured = SilhouetteOf(picture->width, picture->height, [&](int x, int y) {
      return picture->GetPixel(x, picture->height - 1 - y).a;
    });
    Silhouette baked = SilhouetteOf(outline->width, outline->height, [&](int x, int y) {
      return sheet.GetPixel(outline->x + x, sheet.height - 1 - (outline->y + y)).a;
    });
    ASSERT_GT(captured.covered, kGrid * kGrid / 4) << name << " shows no die";
    float overlap = IntersectionOverUnion(captured, baked);
    EXPECT_GE(overlap, 0.95f) << name;
  }
}

}  // namespace
