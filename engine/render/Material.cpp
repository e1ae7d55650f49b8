/*
 * Turns baked JSON assets into materials and decides which queue a shader draws in. Load goes
 * through the Resources cache, which calls LoadResource to read the bytes and hand them to
 * FromJson. FromJson reports bad input by throwing; LoadResource turns that into a console error
 * and a null pointer, so callers of Load test for null while direct callers of FromJson must
 * catch.
 */
#include "engine/render/Material.h"

#include <array>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

// These names must match the ones the renderer compares against; it draws a name it does not know
// as opaque.
bool IsKnownShader(std::string_view shader) {
  return shader == "opaque" || shader == "transparent" || shader == "markings" || shader == "unlit";
}

// Three numbers give an opaque colour: [0.2, 0.4, 0.6] gets alpha 1. Any other length than three
// or four throws.
Color ReadColor(const nlohmann::json& value) {
  if (!value.is_array() || value.size() < 3 || value.size() > 4) {
    throw std::runtime_error("\"color\" is not three or four numbers");
  }
  return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
          value.size() == 4 ? value[3].get<float>() : 1.0f};
}

std::shared_ptr<Material> LoadResource(std::string_view path) {
  static constexpr std::array<std::string_view, 1> kExtensions{".json"};
  auto bytes = Resources::ReadBytes(path, kExtensions);
  if (!bytes) {
    Console::Error("Material not found: " + std::string(path));
    return nullptr;
  }
  // The asset name is what follows the last slash, so "dice/red" is named "red"; a path without a
  // slash is used whole.
  auto slash = path.find_last_of('/');
  std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
  try {
    return Material::FromJson(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), name);
  } catch (const std::exception& error) {
    Console::Error("Material " + std::string(path) + " is malformed: " + error.what());
    return nullptr;
  }
}

}  // namespace

// The queue is computed from the member, not the parameter, which has been moved from by then.
// This relies on shader being declared before renderQueue.
Material::Material(std::string shaderName, Color colorValue)
    : shader(std::move(shaderName)), color(colorValue), renderQueue(DefaultQueue(shader)) {}

int Material::DefaultQueue(std::string_view shaderName) {
  if (shaderName == "transparent") return RenderQueue::Transparent;
  // Markings draw after the clear body they sit on, still in back-to-front order.
  if (shaderName == "markings") return RenderQueue::Transparent + 1;
  return RenderQueue::Opaque;
}

std::shared_ptr<Material> Material::Load(std::string_view path) {
  // The static initialiser registers the loader once, before the first lookup that needs it.
  static const bool registered = [] {
    Resources::RegisterLoader<Material>(LoadResource);
    return true;
  }();
  (void)registered;
  return Resources::Load<Material>(path);
}

std::shared_ptr<Material> Material::FromJson(std::string_view text, std::string name) {
  auto material = std::make_shared<Material>();
  material->name = std::move(name);
  // Only JSON library errors are caught and rethrown here; the runtime errors thrown inside the
  // block pass through with their own text.
  try {
    auto document = nlohmann::json::parse(text);
    if (!document.is_object()) throw std::runtime_error("the document is not an object");
    material->shader = document.value("shader", std::string("opaque"));
    if (!IsKnownShader(material->shader)) throw std::runtime_error("unknown shader \"" + material->shader + "\"");
    if (document.contains("color")) material->color = ReadColor(document.at("color"));
    material->smoothness = document.value("smoothness", kDefaultSmoothness);
    material->vignette = document.value("vignette", 0.0f);
    material->renderQueue = document.value("renderQueue", DefaultQueue(material->shader));
    if (document.contains("texture")) {
      auto texturePath = document.at("texture").get<std::string>();
      // Resource paths carry no extension, so "wood.png" is looked up as "wood".
      if (texturePath.ends_with(".png")) texturePath.resize(texturePath.size() - 4);
      material->texture = Texture::Load(texturePath);
      if (!material->texture) throw std::runtime_error("texture \"" + texturePath + "\" cannot be loaded");
    }
  } catch (const nlohmann::json::exception& error) {
    throw std::runtime_error(error.what());
  }
  return material;
}

}  // namespace engine
