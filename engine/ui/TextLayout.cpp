/*
 * Turns UTF-8 text into positioned glyph quads and character cells. The text is decoded to code
 * points, and a greedy breaker splits these into index ranges with measured widths. A second pass
 * then walks the lines from the top down, aligns each one in the block and places its characters.
 * Both passes measure through the same advance function, so the drawn lines match the widths the
 * breaks were chosen by.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"
#include "engine/ui/LineBreakRules.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {

// Indices count code points, not bytes. `end` can lie before the next line's `begin`, since
// dropped blanks and the line break sit between them.
struct Line {
  std::size_t begin = 0;
  std::size_t end = 0;  // one past the last character drawn on this line
  float width = 0.0f;
};

// Fills lines greedily: a character that would pass the width ends the line at the last
// place the rules allow a break; with no such place since the line began (one word longer
// than the line) the line ends before that character.
class LineBreaker {
 public:
  LineBreaker(Font& font, const std::vector<char32_t>& text, const TextSettings& settings, int rasterSize, float unitsPerPixel)
      : font_(font), text_(text), settings_(settings), rasterSize_(rasterSize), unitsPerPixel_(unitsPerPixel) {}

  // Raster pixels become layout units here. The spacing follows every character, the last of a
  // line included, so it counts in the line's width.
  float Advance(char32_t c) { return font_.GetGlyph(c, rasterSize_).advance * unitsPerPixel_ + settings_.spacingX; }

  std::vector<Line> Break() {
    std::vector<Line> lines;
    std::size_t begin = 0;
    std::size_t lastBreak = 0;  // the last place since `begin` where the line may end; `begin` for none
    float width = 0.0f;
    bool inked = false;  // the line holds more than blanks so far
    for (std::size_t i = 0; i < text_.size(); ++i) {
      char32_t c = text_[i];
      if (c == U'\n') {
        lines.push_back(Line{begin, i, width});
        begin = lastBreak = i + 1;
        width = 0.0f;
        inked = false;
        continue;
      }
      // Requiring ink keeps leading blanks from offering a break that would leave an empty line;
      // it also guarantees that i - 1 is a valid index.
      if (inked && LineBreakRules::BreakAllowedBetween(text_[i - 1], c)) lastBreak = i;
      float advance = Advance(c);
      // `i > begin` gives each line at least one character, even when a single glyph is wider than
      // the limit.
      bool overflows = settings_.maxWidth > 0.0f && width + advance > settings_.maxWidth && i > begin;
      if (overflows && !LineBreakRules::IsBlank(c)) {
        std::size_t at = lastBreak > begin ? lastBreak : i;
        lines.push_back(TrimmedLine(begin, at));
        begin = lastBreak = at;
        // Characters from the break up to `i` move to the new line and are measured again. With
        // advances of 10 and a limit of 50, "aaa bbb" overflows at the second b: the first line is
        // "aaa", 30 wide, and the new one starts with 10 before this b is added.
        width = Width(begin, i);
        inked = HasInk(begin, i);
      }
      width += advance;
      inked = inked || !LineBreakRules::IsBlank(c);
    }
    // Pushed even for empty text or after a final line break, so there is always at least one
    // line.
    lines.push_back(Line{begin, text_.size(), width});
    return lines;
  }

 private:
  bool HasInk(std::size_t from, std::size_t to) const {
    for (std::size_t k = from; k < to; ++k) {
      if (!LineBreakRules::IsBlank(text_[k])) return true;
    }
    return false;
  }
  float Width(std::size_t from, std::size_t to) {
    float width = 0.0f;
    for (std::size_t k = from; k < to; ++k) width += Advance(text_[k]);
    return width;
  }
  // A wrapped line without the blanks it ends with: they hang past the width, undrawn.
  Line TrimmedLine(std::size_t from, std::size_t to) {
    while (to > from && LineBreakRules::IsBlank(text_[to - 1])) --to;
    return Line{from, to, Width(from, to)};
  }

  Font& font_;
  const std::vector<char32_t>& text_;
  const TextSettings& settings_;
  int rasterSize_;
  float unitsPerPixel_;
};

float AlignOffset(TextAlignment alignment, float blockWidth, float lineWidth) {
  switch (alignment) {
    case TextAlignment::Left: return 0.0f;
    case TextAlignment::Center: return std::round((blockWidth - lineWidth) * 0.5f);
    case TextAlignment::Right: return blockWidth - lineWidth;
  }
  return 0.0f;
}

}  // namespace

TextLayout TextLayout::Build(Font& font, std::string_view text, const TextSettings& settings) {
  TextLayout layout;
  std::vector<char32_t> codePoints = Utf8::Decode(text);
  int fontSize = std::max(settings.fontSize, 1);
  // The size in whole pixels: 24 units at 1.5 pixels per unit give 36, and `unit` becomes 24/36.
  // The lower limits keep the divisor above zero.
  int size = std::max(static_cast<int>(std::lround(static_cast<float>(fontSize) * std::max(settings.pixelsPerUnit, 0.01f))), 1);
  // Glyph metrics come in pixels of the raster size; the layout is in units.
  float unit = static_cast<float>(fontSize) / static_cast<float>(size);
  LineBreaker breaker(font, codePoints, settings, size, unit);
  std::vector<Line> lines = breaker.Break();

  layout.lineHeight = font.LineHeight(size) * unit;
  float ascender = font.Ascender(size) * unit;
  float step = layout.lineHeight + settings.spacingY;
  float blockWidth = 0.0f;
  for (const Line& line : lines) blockWidth = std::max(blockWidth, line.width);
  // Centred and right-aligned text lines up within the full wrap width, not just the widest line.
  if (settings.maxWidth > 0.0f && settings.alignment != TextAlignment::Left) blockWidth = std::max(blockWidth, settings.maxWidth);

  layout.characters.resize(codePoints.size());
  for (std::size_t lineIndex = 0; lineIndex < lines.size(); ++lineIndex) {
    const Line& line = lines[lineIndex];
    layout.lineWidths.push_back(line.width);
    float top = -static_cast<float>(lineIndex) * step;
    float baseline = top - ascender;
    float x = AlignOffset(settings.alignment, blockWidth, line.width);
    // Running on to the next line's start gives hanging blanks and line breaks a cell too, of zero
    // width at the line's end.
    std::size_t end = lineIndex + 1 < lines.size() ? lines[lineIndex + 1].begin : codePoints.size();
    for (std::size_t i = line.begin; i < end; ++i) {
      char32_t c = codePoints[i];
      bool drawn = i < line.end && c != U'\n';
      float advance = drawn ? breaker.Advance(c) : 0.0f;
      layout.characters[i] = CharCorners{{x, top - layout.lineHeight}, {x + advance, top}, static_cast<int>(lineIndex)};
      if (!drawn) continue;
      const Glyph& glyph = font.GetGlyph(c, size);
      if (glyph.width > 0 && glyph.height > 0) {
        auto glyphWidth = static_cast<float>(glyph.width) * unit;
        auto glyphHeight = static_cast<float>(glyph.height) * unit;
        // `bearingY` reaches from the baseline up to the glyph's top, so subtracting the height
        // gives the bottom edge.
        Rect quad(x + glyph.bearingX * unit, baseline + glyph.bearingY * unit - glyphHeight, glyphWidth, glyphHeight);
        Rect atlas(static_cast<float>(glyph.atlasX), static_cast<float>(glyph.atlasY), static_cast<float>(glyph.width),
                   static_cast<float>(glyph.height));
        layout.glyphs.push_back(GlyphQuad{quad, atlas, static_cast<int>(i)});
      }
      x += advance;
    }
  }
  // Spacing counts only between lines: three lines of 30 with spacing 5 make 100.
  float height = static_cast<float>(lines.size()) * layout.lineHeight + static_cast<float>(lines.size() - 1) * settings.spacingY;
  layout.size = {blockWidth, height};
  layout.fontGeneration = font.generation();
  return layout;
}

}  // namespace engine
