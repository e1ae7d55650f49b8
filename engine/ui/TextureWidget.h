#pragma once

#include <memory>

#include "engine/core/Rect.h"
#include "engine/ui/Widget.h"

namespace engine {

class Texture;

// A widget showing a whole picture (or the part `uvRect` selects), stretched over it.
class TextureWidget : public Widget {
 public:
  std::shared_ptr<Texture> mainTexture;
  Rect uvRect{0, 0, 1, 1};

  void MakePixelPerfect() override;
  void Fill(std::vector<UIQuad>& quads) override;
};

}  // namespace engine
