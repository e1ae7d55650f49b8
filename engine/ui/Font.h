#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Rect.h"

namespace engine {
class Texture;
}

namespace engine {

// One rasterised glyph: where it sits in the font's glyph atlas and how it is placed on
// the baseline (pixels at the size it was rendered for, y up).
struct Glyph {
  int atlasX = 0;
  int atlasY = 0;  // top row in the atlas image
  int width = 0;
  int height = 0;
  float bearingX = 0.0f;
  float bearingY = 0.0f;  // baseline to the glyph's top edge
  float advance = 0.0f;
};

// A chain of FreeType faces: a character is drawn with the first face that has it, so a
// Latin face can come first and a Japanese face fill in kana and kanji. Glyphs are
// rendered on demand into one atlas texture (white, coverage in alpha) whose revision
// tells the renderer to upload it again.
class Font {
 public:
  static constexpr int kAtlasSize = 1024;

  // DejaVu Sans for Latin text with IPA Gothic behind it for Japanese.
  static std::shared_ptr<Font> Default();
  // Throws std::runtime_error naming the file when no face can be opened.
  explicit Font(const std::vector<std::filesystem::path>& faceFiles);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The glyph for a character at a pixel size; a character no face has gives the
  // fallback face's missing-glyph box.
  const Glyph& GetGlyph(char32_t codePoint, int pixelSize);
  float LineHeight(int pixelSize);
  float Ascender(int pixelSize);
  bool HasGlyph(char32_t codePoint) const;

  const std::shared_ptr<Texture>& atlas() const { return atlas_; }
  // Coverage of an atlas pixel, with rows counted from the top as in Glyph::atlasY.
  std::uint8_t CoverageAt(int x, int topRow) const;
  // Bumped when the atlas was cleared to make room: every earlier glyph is gone.
  std::uint64_t generation() const { return generation_; }

 private:
  struct Face;
  struct Key {
    char32_t codePoint;
    int pixelSize;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const { return (static_cast<std::size_t>(k.codePoint) << 10) ^ static_cast<std::size_t>(k.pixelSize); }
  };

  Face& FaceFor(char32_t codePoint);
  void SetSize(Face& face, int pixelSize);
  Glyph Rasterise(char32_t codePoint, int pixelSize);
  bool Reserve(int width, int height, int& x, int& y);
  void ClearAtlas();

  void* library_ = nullptr;
  std::vector<std::unique_ptr<Face>> faces_;
  std::unordered_map<Key, Glyph, KeyHash> glyphs_;
  std::shared_ptr<Texture> atlas_;
  int shelfX_ = 0;
  int shelfY_ = 0;
  int shelfHeight_ = 0;
  std::uint64_t generation_ = 1;
};

}  // namespace engine
