#pragma once

#include <memory>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {

class SpriteAtlas;
struct UISpriteData;

enum class SpriteType {
  Simple,  // the sprite stretched over the widget
  Sliced,  // nine-slice: borders keep their pixel size, the middle stretches
};

// A widget showing one named sprite of an atlas.
class SpriteWidget : public Widget {
 public:
  std::shared_ptr<SpriteAtlas> atlas;
  std::string spriteName;
  SpriteType type = SpriteType::Simple;

  const UISpriteData* sprite() const;
  // Simple sprites take the sprite's pixel size; sliced ones keep their size.
  void MakePixelPerfect() override;
  void Fill(std::vector<UIQuad>& quads) override;

 private:
  void FillSliced(const UISpriteData& data, std::vector<UIQuad>& quads) const;
};

}  // namespace engine
