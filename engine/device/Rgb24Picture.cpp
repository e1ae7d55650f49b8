/*
 * Resamples packed RGB bytes into opaque RGBA by box averaging. Each target column and row maps to
 * a span of source pixels, and the column spans are computed once and reused for every row. The
 * rounded mean of the block where the two spans cross becomes the pixel.
 */
#include "engine/device/Rgb24Picture.h"

#include <algorithm>

namespace engine {
namespace {

// Source pixels [first, last) that make up target pixel `index` of `targetCount`.
struct Span {
  int first;
  int last;
};

Span SourceSpan(int index, int targetCount, int sourceCount) {
  // Shrinking 5 pixels to 2 gives [0, 2) and [2, 5), with no gap or overlap. Growing 2 to 4 gives
  // index 0 an empty [0, 0), which the max below widens to [0, 1), so the averaging never divides
  // by zero.
  int first = static_cast<int>(static_cast<long long>(index) * sourceCount / targetCount);
  int last = static_cast<int>(static_cast<long long>(index + 1) * sourceCount / targetCount);
  return {first, std::max(last, first + 1)};
}

}  // namespace

void Rgb24Picture::ToRgba(const std::uint8_t* rgb, int width, int height, std::size_t stride, int targetWidth,
                          int targetHeight, std::vector<Color32>& pixels) {
  // Sized before the input checks, so a null source still yields a full buffer of default pixels.
  pixels.assign(static_cast<std::size_t>(std::max(targetWidth, 0)) * static_cast<std::size_t>(std::max(targetHeight, 0)),
                Color32{});
  if (!rgb || width <= 0 || height <= 0 || targetWidth <= 0 || targetHeight <= 0) return;
  std::vector<Span> columns(static_cast<std::size_t>(targetWidth));
  for (int x = 0; x < targetWidth; ++x) columns[static_cast<std::size_t>(x)] = SourceSpan(x, targetWidth, width);
  for (int y = 0; y < targetHeight; ++y) {
    Span rows = SourceSpan(y, targetHeight, height);
    for (int x = 0; x < targetWidth; ++x) {
      Span cols = columns[static_cast<std::size_t>(x)];
      unsigned sum[3] = {0, 0, 0};
      for (int sy = rows.first; sy < rows.last; ++sy) {
        const std::uint8_t* row = rgb + static_cast<std::size_t>(sy) * stride;
        for (int sx = cols.first; sx < cols.last; ++sx) {
          const std::uint8_t* source = row + static_cast<std::size_t>(sx) * 3;
          sum[0] += source[0];
          sum[1] += source[1];
          sum[2] += source[2];
        }
      }
      unsigned count = static_cast<unsigned>((rows.last - rows.first) * (cols.last - cols.first));
      Color32& pixel = pixels[static_cast<std::size_t>(y * targetWidth + x)];
      // Half the count is added to round to nearest: a sum of 10 over 4 pixels gives 12 / 4 = 3.
      pixel.r = static_cast<std::uint8_t>((sum[0] + count / 2) / count);
      pixel.g = static_cast<std::uint8_t>((sum[1] + count / 2) / count);
      pixel.b = static_cast<std::uint8_t>((sum[2] + count / 2) / count);
      pixel.a = 255;
    }
  }
}

}  // namespace engine
