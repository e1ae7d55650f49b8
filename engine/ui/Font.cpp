/*
 * Draws glyphs with FreeType on first use and packs them into one shared texture atlas. GetGlyph
 * looks in the cache by code point and pixel size; on a miss Rasterise picks a face, renders the
 * glyph, reserves a place and copies its coverage into the alpha channel. When the atlas is full,
 * pixels, cache and packing state are cleared together and the generation number rises, so
 * positions taken from an earlier generation are no longer valid.
 */
#include "engine/ui/Font.h"

#include "engine/render/Texture.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

// Empty texels kept right of and below each glyph, so that bilinear filtering does not pick up its
// neighbour.
constexpr int kPadding = 1;

const char* const kLatinFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kJapaneseFace = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

}  // namespace

// A FreeType face with the pixel size last set on it; 0 means none yet. ~Font releases the handle,
// not this struct.
struct Font::Face {
  FT_Face face = nullptr;
  int pixelSize = 0;
};

// Created on the first call and shared from then on. If the constructor throws, the next call
// tries again.
std::shared_ptr<Font> Font::Default() {
  static std::shared_ptr<Font> font = std::make_shared<Font>(std::vector<std::filesystem::path>{kLatinFace, kJapaneseFace});
  return font;
}

Font::Font(const std::vector<std::filesystem::path>& faceFiles) : atlas_(std::make_shared<Texture>(kAtlasSize, kAtlasSize, Color(1, 1, 1, 0))) {
  atlas_->name = "font atlas";
  atlas_->filterMode = FilterMode::Bilinear;
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("FreeType could not be initialised");
  library_ = library;
  for (const auto& file : faceFiles) {
    FT_Face face = nullptr;
    // A file that cannot be opened is skipped; the order of the others decides which face is asked
    // first.
    if (FT_New_Face(library, file.c_str(), 0, &face) != 0) continue;
    auto entry = std::make_unique<Face>();
    entry->face = face;
    faces_.push_back(std::move(entry));
  }
  if (faces_.empty()) {
    // The destructor does not run when a constructor throws, so the library is released here.
    FT_Done_FreeType(library);
    std::string names;
    for (const auto& file : faceFiles) names += (names.empty() ? "" : ", ") + file.string();
    throw std::runtime_error("no font face could be opened: " + names);
  }
}

Font::~Font() {
  // Faces go first, because closing the library also destroys the faces that still belong to it.
  for (auto& face : faces_) FT_Done_Face(face->face);
  FT_Done_FreeType(static_cast<FT_Library>(library_));
}

bool Font::HasGlyph(char32_t codePoint) const {
  return std::any_of(faces_.begin(), faces_.end(),
                     [&](const auto& face) { return FT_Get_Char_Index(face->face, codePoint) != 0; });
}

Font::Face& Font::FaceFor(char32_t codePoint) {
  for (auto& face : faces_) {
    if (FT_Get_Char_Index(face->face, codePoint) != 0) return *face;
  }
  // No face has the character, so the last one draws its missing-glyph shape (index 0). The list
  // is never empty, as the constructor throws in that case.
  return *faces_.back();
}

void Font::SetSize(Face& face, int pixelSize) {
  if (face.pixelSize == pixelSize) return;
  FT_Set_Pixel_Sizes(face.face, 0, static_cast<FT_UInt>(pixelSize));
  face.pixelSize = pixelSize;
}

float Font::LineHeight(int pixelSize) {
  Face& face = *faces_.front();
  SetSize(face, pixelSize);
  // FreeType gives metrics in 1/64 pixel: 1216 means 19 pixels. The first face alone sets line
  // metrics, whichever face draws the characters.
  return static_cast<float>(face.face->size->metrics.height) / 64.0f;
}

float Font::Ascender(int pixelSize) {
  Face& face = *faces_.front();
  SetSize(face, pixelSize);
  return static_cast<float>(face.face->size->metrics.ascender) / 64.0f;
}

// The returned reference lasts until the atlas is next cleared, which a later call for a new glyph
// can cause.
const Glyph& Font::GetGlyph(char32_t codePoint, int pixelSize) {
  pixelSize = std::max(pixelSize, 1);
  Key key{codePoint, pixelSize};
  auto found = glyphs_.find(key);
  if (found != glyphs_.end()) return found->second;
  // Rasterise runs before the insertion, so if it clears the cache the new glyph is still kept.
  return glyphs_.emplace(key, Rasterise(codePoint, pixelSize)).first->second;
}

Glyph Font::Rasterise(char32_t codePoint, int pixelSize) {
  Face& face = FaceFor(codePoint);
  SetSize(face, pixelSize);
  Glyph glyph;
  FT_UInt index = FT_Get_Char_Index(face.face, codePoint);
  // A glyph that fails to load is returned empty and cached like any other, so it is not tried
  // again.
  if (FT_Load_Glyph(face.face, index, FT_LOAD_RENDER) != 0) return glyph;
  FT_GlyphSlot slot = face.face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  glyph.width = static_cast<int>(bitmap.width);
  glyph.height = static_cast<int>(bitmap.rows);
  glyph.bearingX = static_cast<float>(slot->bitmap_left);
  glyph.bearingY = static_cast<float>(slot->bitmap_top);
  glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
  // Blank characters such as a space keep their advance but take no atlas room.
  if (glyph.width == 0 || glyph.height == 0) return glyph;
  int x = 0;
  int y = 0;
  if (!Reserve(glyph.width, glyph.height, x, y)) {
    // The atlas is full: start over. Layouts notice through `generation` and rebuild.
    ClearAtlas();
    Reserve(glyph.width, glyph.height, x, y);
  }
  for (int row = 0; row < glyph.height; ++row) {
    const unsigned char* source = bitmap.buffer + row * bitmap.pitch;
    // y counts from the top while the texture's row 0 is at the bottom: y = 10 and row = 2 land in
    // row kAtlasSize - 13.
    std::size_t textureRow = static_cast<std::size_t>(kAtlasSize - 1 - (y + row));
    std::uint8_t* target = atlas_->pixels.data() + (textureRow * kAtlasSize + static_cast<std::size_t>(x)) * 4;
    // Only alpha is written; the colour stays the white set at construction.
    for (int column = 0; column < glyph.width; ++column) target[column * 4 + 3] = source[column];
  }
  glyph.atlasX = x;
  glyph.atlasY = y;
  atlas_->Apply();
  return glyph;
}

// Fills shelves from left to right and opens a new one below the tallest glyph so far. A 10 x 12
// glyph at the start moves shelfX_ to 11 and makes the shelf 13 high.
bool Font::Reserve(int width, int height, int& x, int& y) {
  if (width + kPadding > kAtlasSize || height + kPadding > kAtlasSize) return false;
  if (shelfX_ + width + kPadding > kAtlasSize) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + height + kPadding > kAtlasSize) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += width + kPadding;
  shelfHeight_ = std::max(shelfHeight_, height + kPadding);
  return true;
}

void Font::ClearAtlas() {
  // Every fourth byte from index 3 is an alpha value.
  for (std::size_t i = 3; i < atlas_->pixels.size(); i += 4) atlas_->pixels[i] = 0;
  glyphs_.clear();
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  ++generation_;
  atlas_->Apply();
}

}  // namespace engine

namespace engine {

// Undoes the same vertical flip as Rasterise, so x and topRow match a glyph's atlasX and atlasY.
// Both must lie in [0, kAtlasSize).
std::uint8_t Font::CoverageAt(int x, int topRow) const {
  std::size_t textureRow = static_cast<std::size_t>(kAtlasSize - 1 - topRow);
  return atlas_->pixels[(textureRow * kAtlasSize + static_cast<std::size_t>(x)) * 4 + 3];
}

}  // namespace engine
