/*
 * Checks Guid as text: a new one prints in one fixed lower-case form, several spellings parse to
 * the same value, and other texts are refused with FormatError.
 */
#include "persistence/Guid.h"

#include <gtest/gtest.h>

#include "persistence/FormatError.h"

namespace {

TEST(GuidTest, NewGuidIsVersionFourInLowerCaseText) {
  Guid guid = Guid::NewGuid();
  std::string text = guid.ToString();
  ASSERT_EQ(text.size(), 36u);
  for (std::size_t i : {8u, 13u, 18u, 23u}) EXPECT_EQ(text[i], '-');
  // Character 14 is the version digit. Character 19 carries the variant, whose top two bits are
  // 10, leaving only 8, 9, a or b.
  EXPECT_EQ(text[14], '4');
  EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;
  EXPECT_EQ(text.find_first_not_of("0123456789abcdef-"), std::string::npos) << text;
  EXPECT_EQ(Guid::Parse(text), guid);
  EXPECT_NE(Guid::NewGuid(), guid);
}

TEST(GuidTest, ParsesEveryStandardForm) {
  const std::string canonical = "a1b2c3d4-e5f6-4a7b-8c9d-e0f1a2b3c4d5";
  // Case, surrounding white space, and braces or parentheses around the hyphenated form make no
  // difference to the value.
  for (const char* text : {"a1b2c3d4-e5f6-4a7b-8c9d-e0f1a2b3c4d5", "A1B2C3D4-E5F6-4A7B-8C9D-E0F1A2B3C4D5",
                           "a1b2c3d4e5f64a7b8c9de0f1a2b3c4d5", "{A1B2C3D4-E5F6-4A7B-8C9D-E0F1A2B3C4D5}",
                           "(a1b2c3d4-e5f6-4a7b-8c9d-e0f1a2b3c4d5)", "  a1b2c3d4-e5f6-4a7b-8c9d-e0f1a2b3c4d5\n"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Guid::Parse(text).ToString(), canonical);
  }
}

TEST(GuidTest, RefusesOtherTexts) {
  // Bare digits are accepted elsewhere, but not inside braces, and the closing bracket must match
  // the opening one.
  for (const char* bad : {"", "a1b2c3d4-e5f6-4a7b-8c9d-e0f1a2b3c4d", "a1b2c3d4-e5f6-4a7b-8c9d-e0f1a2b3c4dg",
                          "a1b2c3d4e-5f6-4a7b-8c9d-e0f1a2b3c4d5", "{a1b2c3d4e5f64a7b8c9de0f1a2b3c4d5}",
                          "{a1b2c3d4-e5f6-4a7b-8c9d-e0f1a2b3c4d5)", "a1b2c3d4-e5f6-4a7b-8c9d-e0f1a2b3c4d5x"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(Guid::Parse(bad), FormatError);
  }
}

}  // namespace
