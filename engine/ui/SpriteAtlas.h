#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Rect.h"

namespace engine {

class Texture;

// One sprite of an atlas: its pixel rectangle (origin top-left of the picture) and its
// nine-slice borders in pixels.
struct UISpriteData {
  std::string name;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int borderLeft = 0;
  int borderBottom = 0;
  int borderRight = 0;
  int borderTop = 0;

  bool hasBorder() const { return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0; }
};

// A sprite sheet: a picture and the named rectangles in it, read from
// `<path>.json` ({"sprites": {"NAME": {"x", "y", "w", "h", "border": [l, b, r, t]}}})
// and `<path>.png` under the asset folder.
class SpriteAtlas {
 public:
  // Cached by path; null (with a console error naming the file) when missing or malformed.
  static std::shared_ptr<SpriteAtlas> Load(std::string_view path);
  // From JSON text and a picture already loaded; throws std::runtime_error on bad JSON.
  static std::shared_ptr<SpriteAtlas> FromJson(std::string_view json, std::shared_ptr<Texture> texture);

  const UISpriteData* GetSprite(std::string_view name) const;
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  const std::map<std::string, UISpriteData, std::less<>>& sprites() const { return sprites_; }
  // The sprite's rectangle in uv units (lower-left origin, as the texture samples).
  Rect UvRect(const UISpriteData& sprite) const;

 private:
  void ReadSprites(const nlohmann::json& sprites);

  std::shared_ptr<Texture> texture_;
  std::map<std::string, UISpriteData, std::less<>> sprites_;
};

}  // namespace engine
