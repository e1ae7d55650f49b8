#pragma once

#include <map>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/views/OrinFadeTexture.h"

namespace engine {
class Image;
class Texture;
class TextureWidget;
}  // namespace engine

// Shows a fade picture with two texture widgets: `current`, and over it `last`, the
// picture fading out, at the fade's opacity. Each picture is given to the GPU once.
class OrinVistaFadeTexture : public engine::Component {
 public:
  engine::Ref<engine::TextureWidget> current;
  engine::Ref<engine::TextureWidget> last;  // drawn over `current` (kept at a greater depth)

  void UpdateTexture(const OrinFadeTexture& fade);

 private:
  // The texture of a picture, made on first use; null for none.
  std::shared_ptr<engine::Texture> TextureOf(const std::shared_ptr<const engine::Image>& picture);

  struct Uploaded {
    std::shared_ptr<const engine::Image> picture;  // kept, so that its address stays its own
    std::shared_ptr<engine::Texture> texture;
  };
  std::map<const engine::Image*, Uploaded> textures_;
};
