/*
 * Draws the part of a texture that uvRect selects as one quad over the widget's rectangle, and
 * sizes the widget to that part's pixels on request. Without a texture it adds no quad and keeps
 * its size.
 */
#include "engine/ui/TextureWidget.h"

#include "engine/render/Texture.h"

namespace engine {

void TextureWidget::MakePixelPerfect() {
  if (!mainTexture) return;
  // A 256 pixel wide texture with a uvRect width of 0.5 gives a width of 128.
  SetDimensions(static_cast<float>(mainTexture->width) * uvRect.width, static_cast<float>(mainTexture->height) * uvRect.height);
}

void TextureWidget::Fill(std::vector<UIQuad>& quads) {
  if (!mainTexture) return;
  Rect r = localRect();
  UIQuad quad;
  quad.texture = mainTexture.get();
  quad.corners = {Vector2{r.xMin(), r.yMin()}, Vector2{r.xMax(), r.yMin()}, Vector2{r.xMax(), r.yMax()},
                  Vector2{r.xMin(), r.yMax()}};
  quad.uvs = {Vector2{uvRect.xMin(), uvRect.yMin()}, Vector2{uvRect.xMax(), uvRect.yMin()},
              Vector2{uvRect.xMax(), uvRect.yMax()}, Vector2{uvRect.xMin(), uvRect.yMax()}};
  quad.color = color;
  quads.push_back(quad);
}

}  // namespace engine
