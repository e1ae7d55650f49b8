/*
 * Checks UTF-8 decoding and text layout against the default font. The layout tests measure a short
 * text first and derive the wrap width or expected offset from it, so no glyph metrics are
 * hard-coded. A layout's characters run parallel to the decoded code points, line feeds and blanks
 * included, which is why the tests can index them by position in the text and LinesOf can pair the
 * two.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"

namespace {

using engine::Font;
using engine::TextAlignment;
using engine::TextLayout;
using engine::TextSettings;

// A maxWidth of 0 sets no wrap limit, so tests use the defaults to measure a text's natural width.
TextSettings Settings(float maxWidth = 0.0f, TextAlignment alignment = TextAlignment::Left) {
  TextSettings settings;
  settings.fontSize = 32;
  settings.maxWidth = maxWidth;
  settings.alignment = alignment;
  return settings;
}

TEST(Utf8Test, DecodesJapaneseAndReplacesMalformedBytes) {
  EXPECT_EQ(engine::Utf8::Length("サイコロ"), 4u);
  // The literal is split after \xFF because b is a hex digit and would otherwise be read as part
  // of the escape. The stray \xFF gives one U+FFFD, and the cut-off three-byte sequence \xE3\x81
  // also gives one, not one per byte: four code points in all.
  auto decoded = engine::Utf8::Decode("a\xFF" "b\xE3\x81");
  ASSERT_EQ(decoded.size(), 4u);
  EXPECT_EQ(decoded[0], U'a');
  EXPECT_EQ(decoded[1], 0xFFFDu);
  EXPECT_EQ(decoded[2], U'b');
  EXPECT_EQ(decoded[3], 0xFFFDu);
  EXPECT_EQ(engine::Utf8::Encode(engine::Utf8::Decode("2D6 +1D20 ダイス")), "2D6 +1D20 ダイス");
}

TEST(TextLayoutTest, BreaksLinesAtNewlines) {
  Font& font = *Font::Default();
  TextLayout one = TextLayout::Build(font, "Dice", Settings());
  TextLayout two = TextLayout::Build(font, "Dice\nDice", Settings());
  EXPECT_EQ(one.lineWidths.size(), 1u);
  ASSERT_EQ(two.lineWidths.size(), 2u);
  EXPECT_FLOAT_EQ(two.lineWidths[0], two.lineWidths[1]);
  EXPECT_NEAR(two.size.y, 2.0f * one.size.y, 0.01f);
  EXPECT_FLOAT_EQ(two.size.x, one.size.x);
  // The line feed keeps an entry of its own: 4 + 1 + 4 = 9, so index 5 is the D of the second
  // line.
  ASSERT_EQ(two.characters.size(), 9u);
  EXPECT_EQ(two.characters[5].line, 1);
  EXPECT_FLOAT_EQ(two.characters[5].bottomLeft.x, 0.0f);
}

TEST(TextLayoutTest, WrapsAtSpacesWithinTheWidth) {
  Font& font = *Font::Default();
  float wordWidth = TextLayout::Build(font, "rolling", Settings()).size.x;
  // One word fits in 1.5 word widths but two do not, so each of the three words gets its own line.
  // "rolling " takes indices 0 to 7, which puts the second word at 8.
  TextLayout wrapped = TextLayout::Build(font, "rolling rolling rolling", Settings(wordWidth * 1.5f));
  ASSERT_EQ(wrapped.lineWidths.size(), 3u);
  for (float width : wrapped.lineWidths) EXPECT_LE(width, wordWidth * 1.5f);
  EXPECT_EQ(wrapped.characters[8].line, 1);  // the second word starts the second line
  EXPECT_FLOAT_EQ(wrapped.characters[8].bottomLeft.x, 0.0f);
}

TEST(TextLayoutTest, WrapsJapaneseBetweenAnyCharacters) {
  Font& font = *Font::Default();
  float glyph = TextLayout::Build(font, "サ", Settings()).size.x;
  // Room for three and a half glyphs holds three, so eight characters split 3 + 3 + 2 and new
  // lines begin at indices 3 and 6.
  TextLayout wrapped = TextLayout::Build(font, "サイコロを振ろう", Settings(glyph * 3.5f));
  ASSERT_EQ(wrapped.lineWidths.size(), 3u);
  EXPECT_EQ(wrapped.characters[3].line, 1);
  EXPECT_EQ(wrapped.characters[6].line, 2);
  EXPECT_EQ(wrapped.glyphs.size(), 8u);
}

// The characters drawn on each line, in order.
std::vector<std::string> LinesOf(const TextLayout& layout, const std::string& text) {
  std::vector<char32_t> codePoints = engine::Utf8::Decode(text);
  std::vector<std::vector<char32_t>> lines(layout.lineWidths.size());
  for (std::size_t i = 0; i < codePoints.size(); ++i) {
    const engine::CharCorners& cell = layout.characters[i];
    // Cells without width, such as blanks hanging at a break, are left out, so the result shows
    // what is drawn rather than every character assigned to the line.
    if (cell.topRight.x > cell.bottomLeft.x) lines[static_cast<std::size_t>(cell.line)].push_back(codePoints[i]);
  }
  std::vector<std::string> texts;
  for (const auto& line : lines) texts.push_back(engine::Utf8::Encode(line));
  return texts;
}

// Each width is taken from a prefix that ends where a naive cut would fall. For 行きましょう four
// characters fit, but the next line would then start with the small ょ, so し moves down with it:
// 行きま, しょう.
TEST(TextLayoutTest, WrapsOnlyWhereTheLanguageAllowsABreak) {
  struct Case {
    const char* text;
    const char* widest;  // the width to wrap at: this text's, and half a unit
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"Allow this app to take pictures", "Allow this app to tak", {"Allow this app to", "take pictures"}},
      // A word longer than the line starts a line of its own and is the only thing cut.
      {"ab dddddddddd", "ddddd", {"ab", "ddddd", "ddddd"}},
      // Blanks at a break hang past the line and are not drawn.
      {"dice  roll", "dice", {"dice", "roll"}},
      // No line starts with a sentence mark, a closing bracket or a small kana...
      {"許可しますか？", "許可し", {"許可し", "ます", "か？"}},
      {"しない（今後）", "しない", {"しない", "（今", "後）"}},
      {"行きましょう", "行きまし", {"行きま", "しょう"}},
      {"ここまで。次へ", "ここまで", {"ここま", "で。次へ"}},
      // ...and none ends with an opening bracket.
      {"「はい」と言う", "「はい", {"「は", "い」と", "言う"}},
      // A western word inside Japanese text is kept whole.
      {"ダイス2D20です", "ダイス2D", {"ダイス", "2D20で", "す"}},
  };
  Font& font = *Font::Default();
  for (const Case& c : cases) {
    // The half unit is slack, so that the measured prefix itself still counts as fitting.
    float width = TextLayout::Build(font, c.widest, Settings()).size.x + 0.5f;
    TextLayout layout = TextLayout::Build(font, c.text, Settings(width));
    EXPECT_EQ(LinesOf(layout, c.text), c.lines) << c.text;
    // Hanging blanks must not count towards a line's width, or "dice  roll" would exceed the limit
    // here.
    for (float line : layout.lineWidths) EXPECT_LE(line, width) << c.text;
  }
}

TEST(TextLayoutTest, AlignsEachLineInTheBlock) {
  Font& font = *Font::Default();
  std::string text = "WWWWWW\nii";
  TextLayout left = TextLayout::Build(font, text, Settings(0, TextAlignment::Left));
  TextLayout centre = TextLayout::Build(font, text, Settings(0, TextAlignment::Center));
  TextLayout right = TextLayout::Build(font, text, Settings(0, TextAlignment::Right));
  // The room left beside the short line: its first character, index 7 after six W and the line
  // feed, should start at 0, half of this or all of it. Requiring more than 10 units keeps the
  // three results clearly apart.
  float spare = left.lineWidths[0] - left.lineWidths[1];
  ASSERT_GT(spare, 10.0f);
  EXPECT_FLOAT_EQ(left.characters[7].bottomLeft.x, 0.0f);
  EXPECT_NEAR(centre.characters[7].bottomLeft.x, spare / 2.0f, 0.51f);
  EXPECT_NEAR(right.characters[7].bottomLeft.x, spare, 0.01f);
  EXPECT_NEAR(right.characters.back().topRight.x, left.size.x, 0.01f);
}

TEST(TextLayoutTest, JapaneseGlyphsComeFromTheJapaneseFace) {
  Font& font = *Font::Default();
  EXPECT_TRUE(font.HasGlyph(U'振'));
  TextLayout layout = TextLayout::Build(font, "振", Settings());
  ASSERT_EQ(layout.glyphs.size(), 1u);
  const engine::GlyphQuad& glyph = layout.glyphs[0];
  // A full-width kanji is roughly an em square and leaves ink in the atlas.
  EXPECT_GT(glyph.quad.width, 20.0f);
  EXPECT_GT(glyph.quad.height, 20.0f);
  int inked = 0;
  for (int y = 0; y < static_cast<int>(glyph.atlasRect.height); ++y) {
    for (int x = 0; x < static_cast<int>(glyph.atlasRect.width); ++x) {
      // The comparison adds 0 or 1, counting pixels more than half covered; an empty atlas cell
      // would leave the count at 0.
      inked += font.CoverageAt(static_cast<int>(glyph.atlasRect.x) + x, static_cast<int>(glyph.atlasRect.y) + y) > 128;
    }
  }
  EXPECT_GT(inked, 50);
}

TEST(TextLayoutTest, SharperRasterKeepsTheLayoutSize) {
  Font& font = *Font::Default();
  TextSettings sharp = Settings();
  sharp.pixelsPerUnit = 2.0f;
  TextLayout normal = TextLayout::Build(font, "Dice 振", Settings());
  TextLayout doubled = TextLayout::Build(font, "Dice 振", sharp);
  EXPECT_NEAR(doubled.size.x, normal.size.x, normal.size.x * 0.05f);
  EXPECT_NEAR(doubled.size.y, normal.size.y, 1.0f);
  // Equal counts are asserted first, so that back() picks the same glyph, 振, from both layouts.
  ASSERT_EQ(doubled.glyphs.size(), normal.glyphs.size());
  const auto& a = normal.glyphs.back();
  const auto& b = doubled.glyphs.back();
  // Twice the pixels in the same space (hinting moves either by a pixel or two).
  EXPECT_NEAR(b.atlasRect.height / a.atlasRect.height, 2.0f, 0.2f);
  EXPECT_NEAR(b.quad.height / a.quad.height, 1.0f, 0.1f);
}

}  // namespace
