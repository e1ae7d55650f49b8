#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/render/Texture.h"

namespace engine {

// Drawing order of material queues; smaller queues draw first.
struct RenderQueue {
  static constexpr int Opaque = 2000;
  static constexpr int Transparent = 3000;  // sorted back to front
  static constexpr int Overlay = 4000;
};

// How a surface is drawn. Shaders:
//   "opaque"      lit, textured body (colour x texture), writes depth
//   "transparent" lit clear body: see-through tint, fresnel rim, specular highlight
//   "markings"    lit texture whose alpha cuts the ink out; drawn over a clear body
//   "unlit"       colour x texture without lighting (blended when alpha < 1)
class Material {
 public:
  static constexpr float kDefaultSmoothness = 0.1f;

  std::string name;  // asset name, the last part of the path
  std::string shader = "opaque";
  Color color = Color::white();
  std::shared_ptr<Texture> texture;
  float smoothness = kDefaultSmoothness;  // matte unless a material asks for gloss
  // How much an opaque surface darkens towards the edges of its object's bounds (0..1).
  float vignette = 0.0f;
  int renderQueue = RenderQueue::Opaque;

  Material() = default;
  explicit Material(std::string shaderName, Color colorValue = Color::white());

  // <assetPath>/<path>.json, cached by path through engine::Resources; null (with a console error) when missing or bad.
  static std::shared_ptr<Material> Load(std::string_view path);
  // Parses the baked JSON form; throws std::runtime_error naming what is wrong.
  static std::shared_ptr<Material> FromJson(std::string_view text, std::string name = {});

  bool isTransparent() const { return renderQueue >= RenderQueue::Transparent; }
  // The queue a shader draws in when the asset does not say.
  static int DefaultQueue(std::string_view shader);
};

}  // namespace engine
