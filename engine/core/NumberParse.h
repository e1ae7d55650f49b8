#pragma once

#include <charconv>
#include <type_traits>

namespace engine {

// std::from_chars for every platform: integers go to the standard library; floating-point
// numbers are read here, since the browser's C++ library has no floating-point from_chars.
// The same rules either way: the general format in the "C" locale, no leading blank, plus
// sign or hexadecimal prefix, `ptr` after the last character read, result_out_of_range for
// a value too large or too small to be anything but infinity or zero (subnormal values are
// kept, as from_chars keeps them), invalid_argument when no number starts at `first`.
class NumberParse {
 public:
  template <class Number>
  static std::from_chars_result FromChars(const char* first, const char* last, Number& value) {
    if constexpr (std::is_floating_point_v<Number>) {
      return FloatingFromChars(first, last, value);
    } else {
      return std::from_chars(first, last, value);
    }
  }

 private:
  static std::from_chars_result FloatingFromChars(const char* first, const char* last, float& value);
  static std::from_chars_result FloatingFromChars(const char* first, const char* last, double& value);
  static std::from_chars_result FloatingFromChars(const char* first, const char* last, long double& value);
};

}  // namespace engine
