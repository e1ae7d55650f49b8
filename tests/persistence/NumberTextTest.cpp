/*
 * Checks the number texts that the store relies on: what is written must read back as the same
 * value, reading is more lenient than writing, and anything else throws FormatError.
 */
#include "persistence/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "persistence/FormatError.h"

namespace {

TEST(NumberTextTest, WritesInvariantTextThatReadsBackExactly) {
  EXPECT_EQ(NumberText::FormatInt(-3), "-3");
  EXPECT_EQ(NumberText::FormatFloat(0.8f), "0.8");
  EXPECT_EQ(NumberText::FormatFloat(-2.5f), "-2.5");
  // Compared with exact equality, including the lowest finite float and the smallest subnormal,
  // where a digit too few would change the value.
  for (float value : {0.0f, 0.8f, 1e-5f, 123456.789f, -3.4028235e38f, std::numeric_limits<float>::denorm_min()}) {
    EXPECT_EQ(NumberText::ParseFloat(NumberText::FormatFloat(value)), value);
  }
  EXPECT_TRUE(std::isinf(NumberText::ParseFloat(NumberText::FormatFloat(std::numeric_limits<float>::infinity()))));
}

TEST(NumberTextTest, ReadsEitherDecimalSeparator) {
  const std::pair<const char*, float> floats[] = {
      {"0.8", 0.8f}, {"0,8", 0.8f}, {" 1,5 ", 1.5f}, {"+2", 2.0f}, {"-0,25", -0.25f}, {"1e-05", 1e-5f}, {"7", 7.0f},
  };
  for (const auto& [text, value] : floats) EXPECT_EQ(NumberText::ParseFloat(text), value) << text;
  const std::pair<const char*, int> ints[] = {{"-3", -3}, {" 42\n", 42}, {"+7", 7}, {"-2147483648", -2147483647 - 1}};
  for (const auto& [text, value] : ints) EXPECT_EQ(NumberText::ParseInt(text), value) << text;
}

TEST(NumberTextTest, RefusesTextsThatAreNotNumbers) {
  // "2147483648" is one above the largest int, so overflow is refused, not wrapped.
  for (const char* bad : {"", " ", "abc", "3.5", "1,5", "2147483648", "--1", "+-1", "1 2", "0x10"}) {
    EXPECT_THROW(NumberText::ParseInt(bad), FormatError) << bad;
  }
  // A comma counts as a decimal separator and never groups thousands, so "1,000.5" has two
  // separators. "1e99" is beyond the range of float.
  for (const char* bad : {"", "abc", "1,000.5", "1.2.3", "1,2,3", "1e99", "++1", "0.8f"}) {
    EXPECT_THROW(NumberText::ParseFloat(bad), FormatError) << bad;
  }
}

}  // namespace
