#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace engine {

class Font;

enum class TextAlignment { Left, Center, Right };

// One drawn glyph: its quad in layout units (origin at the text block's top-left, y up,
// so every y is zero or negative) and its rectangle in the font atlas in pixels.
struct GlyphQuad {
  Rect quad;
  Rect atlasRect;
  int charIndex = 0;
};

// The cell a character occupies: advance wide, line high, bottom-left and top-right
// corners in layout units. Ruby and cursor placement read these.
struct CharCorners {
  Vector2 bottomLeft;
  Vector2 topRight;
  int line = 0;
};

struct TextSettings {
  int fontSize = 24;       // layout units per em
  float pixelsPerUnit = 1.0f;  // screen pixels per layout unit: glyphs are rendered that sharp
  float maxWidth = 0.0f;   // wrap beyond this width; 0 wraps only at line breaks
  float spacingX = 0.0f;   // extra advance between characters
  float spacingY = 0.0f;   // extra space between lines
  TextAlignment alignment = TextAlignment::Left;
};

// Lays out UTF-8 text in lines: breaks at "\n", wraps at spaces (or anywhere between
// CJK characters) when a maximum width is given, and aligns each line in the block.
class TextLayout {
 public:
  static TextLayout Build(Font& font, std::string_view text, const TextSettings& settings);

  std::vector<GlyphQuad> glyphs;
  std::vector<CharCorners> characters;  // one per code point of the text, line breaks included
  std::vector<float> lineWidths;
  Vector2 size;  // width of the widest line, total height
  float lineHeight = 0.0f;
  std::uint64_t fontGeneration = 0;
};

}  // namespace engine
