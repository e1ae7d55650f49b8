/*
 * Decodes encoded pictures through stb_image into an RGBA buffer owned by a vector. Decode checks
 * the input length and the header's dimensions before the pixels are decoded, and reports failure
 * as null plus an optional reason. The constructor enforces that the buffer matches the size,
 * which Pixel relies on.
 */
#include "engine/resources/Image.h"

#include <stb_image.h>

#include <climits>
#include <stdexcept>
#include <utility>

namespace engine {

namespace {
constexpr int kChannels = 4;
// Pictures larger than this (in pixels) are refused rather than allocated.
constexpr long long kMaxPixels = 1LL << 26;  // 8192 x 8192
}  // namespace

Image::Image(int width, int height, std::vector<std::uint8_t> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {
  // A 2 x 3 picture must bring exactly 24 bytes.
  if (width < 0 || height < 0 || pixels_.size() != static_cast<std::size_t>(width) * height * kChannels) {
    throw std::invalid_argument("Image: pixel buffer does not match its size");
  }
}

std::shared_ptr<Image> Image::Decode(std::span<const std::uint8_t> bytes, std::string* error) {
  auto fail = [error](std::string reason) -> std::shared_ptr<Image> {
    if (error) *error = std::move(reason);
    return nullptr;
  };
  // stb_image takes the length as an int, so larger inputs must be stopped before the cast.
  if (bytes.empty() || bytes.size() > INT_MAX) return fail("not a picture: empty or too large");
  int width = 0;
  int height = 0;
  int channels = 0;
  const int length = static_cast<int>(bytes.size());
  // This reads just the header, so an oversized picture is refused before memory is allocated for
  // it.
  if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels)) {
    return fail(std::string("not a picture: ") + stbi_failure_reason());
  }
  // The product is widened first, since it could overflow an int. 8192 x 8192 is still accepted.
  if (static_cast<long long>(width) * height > kMaxPixels) return fail("picture too large");
  // The last argument forces four channels whatever the file holds; `channels` receives the file's
  // own count.
  stbi_uc* decoded = stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, kChannels);
  if (!decoded) return fail(std::string("not a picture: ") + stbi_failure_reason());
  std::vector<std::uint8_t> pixels(decoded, decoded + static_cast<std::size_t>(width) * height * kChannels);
  stbi_image_free(decoded);
  return std::make_shared<Image>(width, height, std::move(pixels));
}

// Coordinates are not checked, so the caller must stay in range. With a width of 10, pixel (3, 2)
// starts at byte (20 + 3) * 4 = 92.
const std::uint8_t* Image::Pixel(int x, int y) const {
  return pixels_.data() + (static_cast<std::size_t>(y) * width_ + x) * kChannels;
}

}  // namespace engine
