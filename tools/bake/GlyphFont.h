#pragma once

#include <filesystem>
#include <string_view>

#include "tools/bake/TextShape.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

// An outline font rendered by FreeType at one pixel size, for the marks and labels the
// baker draws. Text is plain ASCII.
class GlyphFont {
 public:
  GlyphFont(const std::filesystem::path& file, int pixelSize);
  ~GlyphFont();
  GlyphFont(const GlyphFont&) = delete;
  GlyphFont& operator=(const GlyphFont&) = delete;

  int pixelSize() const { return pixelSize_; }
  // The text on one line; with `underline`, a bar under it as dice mark 6 and 9.
  TextShape Shape(std::string_view text, bool underline = false) const;

 private:
  FT_LibraryRec_* library_ = nullptr;
  FT_FaceRec_* face_ = nullptr;
  int pixelSize_;
};
