/*
 * Loads baked JSON, PNG and WAV files for the tests into values that the caller owns. Each reader
 * takes a path relative to Root() and opens the file afresh, with nothing cached between calls, so
 * they can be called in any order. Json and Png throw when the file cannot be opened or decoded,
 * while Wav hands back an empty Clip. Wav also reports format mismatches through EXPECT, so it
 * belongs inside a running test.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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
    // Rows lie one after another, four bytes a pixel: with width 10, At(3, 2) points at byte (2 *
    // 10 + 3) * 4 = 92. x and y must be inside the picture, and the pointer lasts only as long as
    // rgba is left unchanged.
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
    // The final 4 asks for RGBA whatever the file stores; channels receives the file's own count.
    unsigned char* data = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 4);
    if (!data) throw std::runtime_error("cannot read " + relative);
    picture.rgba.assign(data, data + static_cast<std::size_t>(picture.width) * picture.height * 4);
    stbi_image_free(data);
    return picture;
  }

  struct Clip {
    int channels = 0, rate = 0, bits = 0;
    std::vector<std::int16_t> samples;
  };

  // A little-endian number of `count` bytes.
  static std::uint32_t Read(const std::vector<std::uint8_t>& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    // The first byte is the lowest: 44 AC 00 00 (hex) gives 0x44 + 0xAC00 = 44100. at() throws if
    // the number runs past the end.
    for (int i = 0; i < count; ++i) value |= static_cast<std::uint32_t>(bytes.at(at + i)) << (8 * i);
    return value;
  }

  // A PCM WAV file of the tree; its format checked as it is read. Empty when it is no WAV.
  static Clip Wav(const std::string& relative) {
    std::ifstream in(Root() / relative, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Clip clip;
    if (bytes.size() < 44 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF" ||
        std::string(bytes.begin() + 8, bytes.begin() + 12) != "WAVE")
      return clip;
    // The RIFF size field leaves out the eight bytes of the tag and of itself.
    EXPECT_EQ(Read(bytes, 4, 4), bytes.size() - 8);
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
      const std::string id(bytes.begin() + at, bytes.begin() + at + 4);
      const std::uint32_t size = Read(bytes, at + 4, 4);
      if (id == "fmt ") {
        EXPECT_EQ(Read(bytes, at + 8, 2), 1u) << "not PCM";
        clip.channels = static_cast<int>(Read(bytes, at + 10, 2));
        clip.rate = static_cast<int>(Read(bytes, at + 12, 4));
        clip.bits = static_cast<int>(Read(bytes, at + 22, 2));
      } else if (id == "data") {
        // Holds only when the data chunk is the last thing in the file.
        EXPECT_EQ(at + 8 + size, bytes.size());
        for (std::size_t i = 0; i + 1 < size; i += 2)
          clip.samples.push_back(static_cast<std::int16_t>(Read(bytes, at + 8 + i, 2)));
      }
      at += 8 + size;
    }
    return clip;
  }
};
