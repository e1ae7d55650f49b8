/*
 * Checks that NumberParse reads numbers from a character range by the rules of std::from_chars. A
 * table drives the double cases, comparing the error code, the characters consumed and the value.
 * Separate tests cover a float too small for normal precision, a failed parse that must not touch
 * its output, and an int followed by other text.
 */
#include "engine/core/NumberParse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

namespace engine {
namespace {

// One row of the table. `read` counts only when something was parsed, and `value` only when there
// was no error.
struct FloatCase {
  std::string_view text;
  std::errc error;
  std::size_t read;  // characters consumed
  double value;
};

// The cases where a reader of floating-point text most often parts from from_chars.
TEST(NumberParseTest, FloatsReadAsFromCharsReadsThem) {
  const FloatCase cases[] = {
      {"1.5", std::errc(), 3, 1.5},
      {"-0.25", std::errc(), 5, -0.25},
      {"3e2", std::errc(), 3, 300.0},
      {"2.5kg", std::errc(), 3, 2.5},
      {".5", std::errc(), 2, 0.5},
      {"+1", std::errc::invalid_argument, 0, 0.0},
      {" 1", std::errc::invalid_argument, 0, 0.0},
      {"", std::errc::invalid_argument, 0, 0.0},
      {"abc", std::errc::invalid_argument, 0, 0.0},
      {"0x10", std::errc(), 1, 0.0},
      {"-0x10", std::errc(), 2, -0.0},
      {"1e999", std::errc::result_out_of_range, 5, 0.0},
      {"1e-999", std::errc::result_out_of_range, 6, 0.0},
  };
  for (const FloatCase& c : cases) {
    double value = 0.0;
    auto [ptr, error] = NumberParse::FromChars(c.text.data(), c.text.data() + c.text.size(), value);
    EXPECT_EQ(error, c.error) << c.text;
    // With invalid_argument nothing was consumed. An out-of-range number is still read to its end,
    // so 1e999 must report five characters.
    if (error != std::errc::invalid_argument) {
      EXPECT_EQ(static_cast<std::size_t>(ptr - c.text.data()), c.read) << c.text;
    }
    if (error == std::errc()) {
      EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
  }
}

TEST(NumberParseTest, SubnormalFloatsAreKeptAndAFailureLeavesTheValue) {
  // 1e-40 lies below the smallest normal float, about 1.18e-38, but can still be held with fewer
  // digits. It must be neither rounded to zero nor reported as out of range.
  std::string_view subnormal = "1e-40";
  float value = 7.0f;
  auto [ptr, error] = NumberParse::FromChars(subnormal.data(), subnormal.data() + subnormal.size(), value);
  EXPECT_EQ(error, std::errc());
  EXPECT_GT(value, 0.0f);
  EXPECT_EQ(std::fpclassify(value), FP_SUBNORMAL);

  std::string_view bad = "x";
  // A value no failed parse would produce by itself, so finding 7 afterwards shows the output was
  // not written.
  value = 7.0f;
  NumberParse::FromChars(bad.data(), bad.data() + bad.size(), value);
  EXPECT_EQ(value, 7.0f);
}

TEST(NumberParseTest, IntegersGoToTheStandardLibrary) {
  std::string_view text = "-42;";
  int value = 0;
  auto [ptr, error] = NumberParse::FromChars(text.data(), text.data() + text.size(), value);
  EXPECT_EQ(error, std::errc());
  EXPECT_EQ(value, -42);
  // The pointer stops at the first character that is not part of the number, so a caller can go on
  // reading from there.
  EXPECT_EQ(*ptr, ';');
}

}  // namespace
}  // namespace engine
