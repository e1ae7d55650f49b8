/*
 * Checks the conversion between UTF-8 and little-endian UTF-16 in both directions, first on exact
 * bytes, then by round trip, then on malformed input, which must give replacement characters and
 * no error.
 */
#include "persistence/Utf16.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(Utf16Test, EncodesLittleEndianWithSurrogatePairs) {
  EXPECT_EQ(Utf16::EncodeLE("-3"), (Bytes{0x2D, 0x00, 0x33, 0x00}));
  EXPECT_EQ(Utf16::EncodeLE("日"), (Bytes{0xE5, 0x65}));
  // 0x1F3B2 - 0x10000 = 0xF3B2; its top ten bits 0x3C give 0xD83C and its low ten bits 0x3B2 give
  // 0xDFB2, each stored low byte first.
  EXPECT_EQ(Utf16::EncodeLE("\xF0\x9F\x8E\xB2"), (Bytes{0x3C, 0xD8, 0xB2, 0xDF}));  // U+1F3B2
  EXPECT_EQ(Utf16::EncodeLE("\xC3\xA9"), (Bytes{0xE9, 0x00}));
  // One unit each for the first two characters and two for the surrogate pair.
  EXPECT_EQ(Utf16::CodeUnitCount("a日\xF0\x9F\x8E\xB2"), 4u);
}

TEST(Utf16Test, DecodesBackToTheSameText) {
  for (const char* text : {"", "plain", "日本語のテキスト", "\xF0\x9F\x8E\xB2 and \xF0\x90\x80\x80", "\xEF\xBF\xBF"}) {
    EXPECT_EQ(Utf16::DecodeLE(Utf16::EncodeLE(text)), text);
  }
}

TEST(Utf16Test, MalformedInputBecomesReplacementCharacters) {
  const char* replacement = "\xEF\xBF\xBD";
  struct Case {
    const char* name;
    Bytes utf16;
    std::string expected;
  };
  const Case cases[] = {
      {"lone high surrogate", {0x3C, 0xD8, 0x41, 0x00}, std::string(replacement) + "A"},
      {"lone low surrogate", {0xB2, 0xDF}, replacement},
      {"odd byte count", {0x41, 0x00, 0x42}, std::string("A") + replacement},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf16::DecodeLE(c.utf16), c.expected);
  }
  // Invalid UTF-8: a stray continuation byte, an overlong form, an encoded surrogate.
  for (const char* bad : {"\x80", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE6\x97"}) {
    Bytes encoded = Utf16::EncodeLE(bad);
    ASSERT_GE(encoded.size(), 2u);
    // U+FFFD stored low byte first. Only the first unit is checked, so the number of replacements
    // per bad sequence stays open.
    EXPECT_EQ(encoded[0], 0xFD);
    EXPECT_EQ(encoded[1], 0xFF);
  }
}

}  // namespace
