#pragma once

#include <cstdint>

namespace engine {

// One pixel of a camera picture: 8-bit red, green, blue and alpha.
struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;
  bool operator==(const Color32&) const = default;
};

}  // namespace engine
