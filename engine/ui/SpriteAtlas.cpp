/*
 * Turns a JSON description and a picture into named sprite rectangles. Load reads both, passes
 * them to FromJson and shares the result through a static cache; FromJson checks the outer shape
 * and lets ReadSprites fill the map. Bad descriptions surface as std::runtime_error, which Load
 * logs and turns into null, so only finished atlases are cached and a failed path is tried again
 * on the next call.
 */
#include "engine/ui/SpriteAtlas.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/render/Texture.h"

namespace engine {

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromJson(std::string_view json, std::shared_ptr<Texture> texture) {
  // With exceptions switched off, bad text gives a discarded value, which the next line tests.
  nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
  if (document.is_discarded() || !document.is_object() || !document.contains("sprites") || !document["sprites"].is_object()) {
    throw std::runtime_error("atlas description has no \"sprites\" object");
  }
  auto atlas = std::make_shared<SpriteAtlas>();
  atlas->texture_ = std::move(texture);
  try {
    atlas->ReadSprites(document["sprites"]);
  } catch (const nlohmann::json::exception& error) {
    throw std::runtime_error(std::string("atlas sprite entry is malformed: ") + error.what());
  }
  return atlas;
}

void SpriteAtlas::ReadSprites(const nlohmann::json& sprites) {
  for (const auto& [name, entry] : sprites.items()) {
    if (!entry.is_object()) throw std::runtime_error("atlas sprite " + name + " is not an object");
    UISpriteData sprite;
    sprite.name = name;
    // A missing number counts as 0, and a border that is not an array of four is ignored.
    sprite.x = entry.value("x", 0);
    sprite.y = entry.value("y", 0);
    sprite.width = entry.value("w", 0);
    sprite.height = entry.value("h", 0);
    if (entry.contains("border") && entry["border"].is_array() && entry["border"].size() == 4) {
      const auto& border = entry["border"];
      sprite.borderLeft = border[0].get<int>();
      sprite.borderBottom = border[1].get<int>();
      sprite.borderRight = border[2].get<int>();
      sprite.borderTop = border[3].get<int>();
    }
    sprites_[name] = sprite;
  }
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(std::string_view path) {
  static std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>> cache;
  if (auto found = cache.find(path); found != cache.end()) return found->second;
  std::filesystem::path file = Application::assetPath() / (std::string(path) + ".json");
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Console::Error("Atlas description not found: " + file.string());
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::shared_ptr<Texture> texture = Texture::Load(path);
  if (!texture) return nullptr;
  try {
    auto atlas = FromJson(text.str(), std::move(texture));
    cache[std::string(path)] = atlas;
    return atlas;
  } catch (const std::runtime_error& error) {
    Console::Error("Atlas " + file.string() + ": " + error.what());
    return nullptr;
  }
}

// The pointer leads into this atlas's map, so it must not outlive the atlas.
const UISpriteData* SpriteAtlas::GetSprite(std::string_view name) const {
  auto found = sprites_.find(name);
  return found == sprites_.end() ? nullptr : &found->second;
}

Rect SpriteAtlas::UvRect(const UISpriteData& sprite) const {
  if (!texture_ || texture_->width == 0 || texture_->height == 0) return {0, 0, 1, 1};
  auto w = static_cast<float>(texture_->width);
  auto h = static_cast<float>(texture_->height);
  // Sprite y counts down from the top while v counts up, so the lower edge is flipped: y 10 and
  // height 30 in a picture 100 high give 1 - 0.4 = 0.6.
  float bottom = 1.0f - static_cast<float>(sprite.y + sprite.height) / h;
  return {static_cast<float>(sprite.x) / w, bottom, static_cast<float>(sprite.width) / w, static_cast<float>(sprite.height) / h};
}

}  // namespace engine
