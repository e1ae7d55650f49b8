/*
 * Resolves relative paths below an assets folder and returns what lies there as parsed JSON or as
 * RGBA pixels, throwing an error that names the relative path when a file cannot be opened or an
 * image cannot be decoded.
 */
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stb_image.h>
#include <stdexcept>
#include <string>
#include <vector>

// Reads the asset tree that the build baked (<build>/assets).
class BakedAssets {
 public:
  struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    // Rows start at the top and x and y are not checked, so callers keep them inside the picture.
    // With a width of 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
  };

  static std::filesystem::path Root() {
    const char* binary = std::getenv("DICE_BINARY_DIR");
    return std::filesystem::path(binary ? binary : ".") / "assets";
  }

  static bool Exists(const std::string& relative) { return std::filesystem::exists(Root() / relative); }

  static nlohmann::json Json(const std::string& relative) {
    std::ifstream in(Root() / relative);
    if (!in) throw std::runtime_error("missing " + relative);
    return nlohmann::json::parse(in);
  }

  static Picture Png(const std::string& relative) {
    Picture picture;
    int channels = 0;
    const std::string path = (Root() / relative).string();
    // The last argument makes stb_image convert to four channels whatever the file stores, which
    // the fixed stride of At relies on.
    unsigned char* data = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 4);
    if (!data) throw std::runtime_error("cannot read " + relative);
    picture.rgba.assign(data, data + static_cast<std::size_t>(picture.width) * picture.height * 4);
    stbi_image_free(data);
    return picture;
  }
};
