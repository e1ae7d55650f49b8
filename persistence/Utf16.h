#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Conversion between the program's UTF-8 texts and UTF-16 little-endian bytes (no byte-order
// mark; characters outside the Basic Multilingual Plane as surrogate pairs). Malformed input
// in either direction becomes U+FFFD, as the standard decoders do.
class Utf16 {
 public:
  static std::vector<std::uint8_t> EncodeLE(std::string_view text);
  static std::string DecodeLE(std::span<const std::uint8_t> bytes);
  // The length of the text in UTF-16 code units.
  static std::size_t CodeUnitCount(std::string_view text);
};
