#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// UTF-8 helpers for texts that are counted, measured and drawn by character.
class Utf8 {
 public:
  // Code points of a UTF-8 text; a malformed byte decodes as U+FFFD and decoding goes on.
  static std::vector<char32_t> Decode(std::string_view text);
  static std::string Encode(char32_t codePoint);
  static std::string Encode(const std::vector<char32_t>& codePoints);
  // Number of characters (code points).
  static std::size_t Length(std::string_view text);
};

}  // namespace engine
