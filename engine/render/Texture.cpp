/*
 * Builds RGBA textures from a fill colour, encoded bytes, files or resources, and writes them back
 * out as PNG. Loading ends in FromImage, which reverses the row order; EncodePng reverses it
 * again, so a round trip keeps the picture upright. Pixel access works directly on the byte array,
 * which must hold width * height * 4 bytes. Failures come back as null, false or an empty vector.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>

#include <stb_image_write.h>

#include "engine/core/Console.h"
#include "engine/core/SafeFile.h"
#include "engine/resources/Image.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

// Pictures written are the user's own output: readable as any file they create.
constexpr mode_t kPictureMode = 0666;

// Clamps before scaling, so out-of-range channels saturate instead of wrapping in the byte. Rounds
// to nearest: 0.5 becomes 127.5 and then 128.
std::uint8_t ToByte(float channel) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

// Copies the rows of a picture into the opposite vertical order.
void FlipRows(const std::uint8_t* source, std::uint8_t* target, int width, int height) {
  // With height 3, source row 0 lands in target row 2 and row 1 stays in the middle. The buffers
  // must not overlap, as memcpy requires.
  std::size_t stride = static_cast<std::size_t>(width) * 4;
  for (int row = 0; row < height; ++row) {
    std::memcpy(target + stride * static_cast<std::size_t>(height - 1 - row),
                source + stride * static_cast<std::size_t>(row), stride);
  }
}

// Write callback for stb_image_write, with the output vector as context. It appends, so output
// delivered in several pieces ends up in order.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  auto* bytes = static_cast<std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

std::shared_ptr<Texture> LoadResource(std::string_view path) {
  static constexpr std::array<std::string_view, 1> kExtensions{".png"};
  auto bytes = Resources::ReadBytes(path, kExtensions);
  if (!bytes) {
    Console::Error("Texture not found: " + std::string(path));
    return nullptr;
  }
  std::string error;
  auto image = Image::Decode(*bytes, &error);
  if (!image) {
    Console::Error("Texture " + std::string(path) + " is not a picture: " + error);
    return nullptr;
  }
  auto slash = path.find_last_of('/');
  return Texture::FromImage(*image, std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)));
}

}  // namespace

// Negative sizes become 0, which leaves an empty pixel array. The byte count is computed in
// size_t, so large dimensions do not overflow int.
Texture::Texture(int widthValue, int heightValue, Color fill)
    : width(std::max(widthValue, 0)), height(std::max(heightValue, 0)) {
  pixels.resize(static_cast<std::size_t>(width) * height * 4);
  std::uint8_t rgba[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
  for (std::size_t i = 0; i < pixels.size(); i += 4) std::memcpy(&pixels[i], rgba, 4);
}

std::shared_ptr<Texture> Texture::Load(std::string_view path) {
  // The static's initialiser runs once, so the loader is in place before the first lookup and
  // later calls do not register it again.
  static const bool registered = [] {
    Resources::RegisterLoader<Texture>(LoadResource);
    return true;
  }();
  (void)registered;
  return Resources::Load<Texture>(path);
}

std::shared_ptr<Texture> Texture::FromImage(const Image& image, std::string textureName) {
  auto texture = std::make_shared<Texture>();
  texture->width = image.width();
  texture->height = image.height();
  texture->name = std::move(textureName);
  texture->pixels.resize(static_cast<std::size_t>(image.width()) * image.height() * 4);
  // A source with too few bytes is not read; the texture then keeps the zeros that resize gave it.
  if (image.pixels().size() >= texture->pixels.size()) {
    FlipRows(image.pixels().data(), texture->pixels.data(), image.width(), image.height());
  }
  return texture;
}

std::shared_ptr<Texture> Texture::LoadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Console::Error("Texture file cannot be read: " + file.string());
    return nullptr;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto texture = Decode(bytes);
  if (!texture) {
    Console::Error("Texture file is not a picture: " + file.string());
    return nullptr;
  }
  texture->name = file.stem().string();
  return texture;
}

std::shared_ptr<Texture> Texture::Decode(std::span<const std::uint8_t> bytes) {
  auto image = Image::Decode(bytes);
  return image ? FromImage(*image) : nullptr;
}

std::vector<std::uint8_t> Texture::EncodePng() const {
  std::vector<std::uint8_t> out;
  // With too few pixel bytes for the stated size FlipRows would read past the end, so the result
  // stays empty, which WritePng takes as failure.
  if (width <= 0 || height <= 0 || pixels.size() < static_cast<std::size_t>(width) * height * 4) return out;
  std::vector<std::uint8_t> topFirst(static_cast<std::size_t>(width) * height * 4);
  FlipRows(pixels.data(), topFirst.data(), width, height);
  stbi_write_png_to_func(AppendBytes, &out, width, height, 4, topFirst.data(), width * 4);
  return out;
}

bool Texture::WritePng(const std::filesystem::path& file) const {
  auto bytes = EncodePng();
  if (bytes.empty()) return false;
  std::error_code ignored;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
  std::string error;
  bool written = SafeFile::Write(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                 kPictureMode, error, true);
  if (!written) Console::Error("picture: " + error);
  return written;
}

Color Texture::GetPixel(int x, int y) const {
  // With no pixels the upper bound of the clamp would be -1, below the lower one.
  if (width <= 0 || height <= 0) return Color::clear();
  x = std::clamp(x, 0, width - 1);
  y = std::clamp(y, 0, height - 1);
  // Pixel (1, 2) in a texture 4 wide starts at byte (2 * 4 + 1) * 4 = 36.
  const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
  return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Texture::SetPixel(int x, int y, Color color) {
  // Unlike in GetPixel, points outside are ignored, not clamped. The revision does not change
  // here, so call Apply after a run of edits.
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
  p[0] = ToByte(color.r);
  p[1] = ToByte(color.g);
  p[2] = ToByte(color.b);
  p[3] = ToByte(color.a);
}

}  // namespace engine
