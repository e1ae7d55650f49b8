/*
 * Parses float, double and long double text under from_chars rules by way of the C library's strto
 * functions. The three public overloads share one template, which rejects what strto would
 * tolerate, parses a copy, then maps the stop position and errno back to a from_chars_result. On
 * failure the caller's value stays untouched.
 */
#include "engine/core/NumberParse.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

// The unnamed last parameter only selects the overload by target type.
float ReadNumber(const char* text, char** stop, float) { return std::strtof(text, stop); }
double ReadNumber(const char* text, char** stop, double) { return std::strtod(text, stop); }
long double ReadNumber(const char* text, char** stop, long double) { return std::strtold(text, stop); }

// Read in the target type itself, so that its own range decides what is out of range.
template <class Number>
std::from_chars_result ReadFloating(const char* first, const char* last, Number& value) {
  if (first == last || std::isspace(static_cast<unsigned char>(*first)) || *first == '+') {
    return {first, std::errc::invalid_argument};
  }
  // strtold reads a hexadecimal number after "0x"; from_chars's general format reads the 0.
  const char* digits = *first == '-' ? first + 1 : first;
  // strto needs a terminating null, which the range up to last need not have.
  std::string text(first, last);
  // "-0x1F" is cut to "-0", so parsing ends just before the x.
  if (last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    text.resize(static_cast<std::size_t>(digits - first) + 1);
  }
  // strto sets errno on a range error but never clears it.
  errno = 0;
  char* stop = nullptr;
  const Number parsed = ReadNumber(text.c_str(), &stop, Number{});
  const char* end = first + (stop - text.c_str());
  if (end == first) return {first, std::errc::invalid_argument};
  // As a float, "1e39" becomes infinity and is refused, while "1e-40" is subnormal and kept. The
  // text "inf" raises no ERANGE, so it passes.
  if (errno == ERANGE && (parsed == Number{} || std::isinf(parsed))) return {end, std::errc::result_out_of_range};
  value = parsed;
  return {end, std::errc()};
}

}  // namespace

std::from_chars_result NumberParse::FloatingFromChars(const char* first, const char* last, float& value) {
  return ReadFloating(first, last, value);
}

std::from_chars_result NumberParse::FloatingFromChars(const char* first, const char* last, double& value) {
  return ReadFloating(first, last, value);
}

std::from_chars_result NumberParse::FloatingFromChars(const char* first, const char* last, long double& value) {
  return ReadFloating(first, last, value);
}

}  // namespace engine
