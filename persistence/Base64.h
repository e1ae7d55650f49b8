#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Standard Base64 (RFC 4648: A-Z a-z 0-9 + /, "=" padding, no line breaks).
class Base64 {
 public:
  static std::string Encode(std::span<const std::uint8_t> bytes);
  // Strict: anything but canonical Base64 (white space, a length that is not a multiple
  // of 4, a foreign character, misplaced padding, stray bits in the last character)
  // throws FormatError.
  static std::vector<std::uint8_t> Decode(std::string_view text);
};
