/*
 * Converts ints and floats to text and back without depending on the locale. Both parsers trim the
 * text, drop a plus sign and share one routine that accepts a number only if it uses up all the
 * remaining characters. Failures end in a FormatError that quotes the text as it was passed in.
 */
#include "persistence/NumberText.h"

#include <charconv>
#include <system_error>

#include "engine/core/NumberParse.h"
#include "persistence/FormatError.h"

namespace {

std::string_view Trim(std::string_view text) {
  constexpr std::string_view space = " \t\r\n\v\f";
  std::size_t first = text.find_first_not_of(space);
  // Text of nothing but white space becomes empty, which the parser then refuses.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// from_chars takes no leading plus sign.
std::string_view WithoutPlus(std::string_view text) {
  // A second sign keeps the plus in place, so "+-5" is refused instead of being read as -5.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') return text.substr(1);
  return text;
}

[[noreturn]] void Refuse(std::string_view text, const char* kind) {
  // Quotes at most 64 bytes, which keeps the message short for a long damaged value.
  throw FormatError(std::string("\"") + std::string(text.substr(0, 64)) + "\" is not " + kind);
}

template <class Number>
Number ParseWhole(std::string_view text, std::string_view digits, const char* kind) {
  Number value{};
  auto [end, error] = engine::NumberParse::FromChars(digits.data(), digits.data() + digits.size(), value);
  // The end check refuses trailing characters: "12abc" stops after 12 and is not a number.
  if (error != std::errc() || end != digits.data() + digits.size()) Refuse(text, kind);
  return value;
}

}  // namespace

std::string NumberText::FormatInt(int value) { return std::to_string(value); }

std::string NumberText::FormatFloat(float value) {
  char buffer[32];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

int NumberText::ParseInt(std::string_view text) {
  return ParseWhole<int>(text, WithoutPlus(Trim(text)), "an integer");
}

float NumberText::ParseFloat(std::string_view text) {
  std::string digits(WithoutPlus(Trim(text)));
  std::size_t comma = digits.find(',');
  // Only a lone comma counts as the decimal separator: "1,5" reads as 1.5, while "1,234.5" and
  // "1,2,3" stay unchanged and are refused.
  if (comma != std::string::npos && digits.find_first_of(".,", comma + 1) == std::string::npos &&
      digits.find('.') == std::string::npos) {
    digits[comma] = '.';
  }
  return ParseWhole<float>(text, digits, "a number");
}
