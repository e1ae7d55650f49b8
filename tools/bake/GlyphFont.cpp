/*
 * Turns ASCII text into a TextShape made of FreeType coverage bitmaps, set left to right by a pen
 * that starts at 0. The constructor opens the library and then the face, and the destructor closes
 * them in reverse. Shape renders through the face's single glyph slot, so each bitmap is copied
 * out before the next glyph is loaded.
 */
#include "tools/bake/GlyphFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>
#include <string>

GlyphFont::GlyphFont(const std::filesystem::path& file, int pixelSize) : pixelSize_(pixelSize) {
  if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("FreeType does not start");
  if (FT_New_Face(library_, file.c_str(), 0, &face_) != 0) {
    // A constructor that throws runs no destructor, so the library is released here.
    FT_Done_FreeType(library_);
    throw std::runtime_error("cannot open the font " + file.string());
  }
  // Width 0 tells FreeType to use the height for both.
  FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize));
}

GlyphFont::~GlyphFont() {
  FT_Done_Face(face_);
  FT_Done_FreeType(library_);
}

TextShape GlyphFont::Shape(std::string_view text, bool underline) const {
  TextShape shape;
  double penX = 0.0;
  FT_UInt previous = 0;
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) throw std::invalid_argument("the baker draws ASCII text only");
    FT_UInt index = FT_Get_Char_Index(face_, static_cast<FT_ULong>(c));
    if (previous != 0 && FT_HAS_KERNING(face_)) {
      FT_Vector kerning;
      // FreeType measures in 64ths of a pixel: a kerning of -96 moves the pen back 1.5 pixels.
      if (FT_Get_Kerning(face_, previous, index, FT_KERNING_DEFAULT, &kerning) == 0) penX += kerning.x / 64.0;
    }
    if (FT_Load_Glyph(face_, index, FT_LOAD_RENDER) != 0)
      throw std::runtime_error(std::string("cannot render the glyph of ") + c);
    const FT_GlyphSlot slot = face_->glyph;
    TextShape::Glyph glyph;
    glyph.left = penX + slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(slot->bitmap.width);
    glyph.rows = static_cast<int>(slot->bitmap.rows);
    glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.rows);
    // Slot rows lie `pitch` bytes apart, which can exceed the width; the copy is packed.
    for (int row = 0; row < glyph.rows; ++row)
      for (int column = 0; column < glyph.width; ++column)
        glyph.coverage[static_cast<std::size_t>(row) * glyph.width + column] =
            slot->bitmap.buffer[row * slot->bitmap.pitch + column];
    shape.AddGlyph(std::move(glyph));
    penX += slot->advance.x / 64.0;
    previous = index;
  }
  if (underline) {
    const double thickness = pixelSize_ * 0.085;
    const double gap = pixelSize_ * 0.07;
    const double inset = (shape.Width()) * 0.08;
    shape.AddBar({shape.minX() + inset, shape.minY() - gap - thickness, shape.maxX() - inset, shape.minY() - gap});
  }
  return shape;
}
