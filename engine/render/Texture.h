#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/ResourceId.h"

namespace engine {

class Image;

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Clamp, Repeat };

// An RGBA8 picture in CPU memory. Rows are stored bottom row first, so pixel (0, 0) is the
// lower-left corner and uv (0, 0) samples it, as OpenGL expects. PNG files (top row first)
// are flipped on load and on save. The GPU copy is made lazily by the renderer and
// refreshed whenever `revision()` changes (call `Apply()` after editing `pixels`).
class Texture {
 public:
  Texture() = default;
  Texture(int widthValue, int heightValue, Color fill = Color::clear());

  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4 bytes
  FilterMode filterMode = FilterMode::Trilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Clamp;
  std::string name;

  // The picture at resource path `path` (<assetPath>/<path>.png), cached by path through
  // engine::Resources; null (with a console error) when missing or bad.
  static std::shared_ptr<Texture> Load(std::string_view path);
  // From a decoded picture (rows top first).
  static std::shared_ptr<Texture> FromImage(const Image& image, std::string name = {});
  // A PNG (or any picture stb_image reads) from a file anywhere, not cached.
  static std::shared_ptr<Texture> LoadFile(const std::filesystem::path& file);
  // A picture from encoded bytes; null when the bytes are no picture.
  static std::shared_ptr<Texture> Decode(std::span<const std::uint8_t> bytes);

  std::vector<std::uint8_t> EncodePng() const;
  bool WritePng(const std::filesystem::path& file) const;

  Color GetPixel(int x, int y) const;  // clamped to the edges
  void SetPixel(int x, int y, Color color);
  // Marks the pixels as changed so the GPU copy is refreshed before the next draw.
  void Apply() { ++revision_; }

  std::uint64_t id() const { return id_.value(); }
  std::uint64_t revision() const { return revision_; }

 private:
  ResourceId id_;
  std::uint64_t revision_ = 0;
};

}  // namespace engine
