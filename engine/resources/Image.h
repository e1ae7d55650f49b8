#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A decoded picture: RGBA, 8 bits per channel, rows from the top of the picture down.
class Image {
 public:
  Image(int width, int height, std::vector<std::uint8_t> pixels);

  // Decodes PNG (and the other formats stb_image reads); null with the reason in
  // `error` when the bytes are not a picture.
  static std::shared_ptr<Image> Decode(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // The four channels of one pixel, counted from the top-left corner.
  const std::uint8_t* Pixel(int x, int y) const;

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
