#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/device/Color32.h"

namespace engine {

// A packed 24-bit RGB picture as capture drivers deliver it (rows from the top, `stride`
// bytes apart), turned into RGBA at another size. Shrinking averages every source pixel
// that falls into a target pixel, so the sensor noise of a large picture averages out
// the way a camera's own scaler would; growing repeats the nearest pixel.
class Rgb24Picture {
 public:
  static void ToRgba(const std::uint8_t* rgb, int width, int height, std::size_t stride, int targetWidth,
                     int targetHeight, std::vector<Color32>& pixels);
};

}  // namespace engine
