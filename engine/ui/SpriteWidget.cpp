/*
 * Turns one atlas sprite into textured quads: a single one when simple, up to nine when sliced.
 * Fill looks the sprite up by name on each call, so a changed atlas or name shows at the next
 * Fill, and an unknown name adds no quads. FillSliced cuts the widget and the uv rectangle with
 * four lines per axis and pairs the pieces by index.
 */
#include "engine/ui/SpriteWidget.h"

#include <algorithm>

#include "engine/render/Texture.h"
#include "engine/ui/SpriteAtlas.h"

namespace engine {

namespace {

UIQuad MakeQuad(const Texture* texture, Rect area, Rect uv, Color color) {
  UIQuad quad;
  quad.texture = texture;
  // Corners and uvs both run lower left, lower right, upper right, upper left; a different order
  // in one would twist the picture.
  quad.corners = {Vector2{area.xMin(), area.yMin()}, Vector2{area.xMax(), area.yMin()}, Vector2{area.xMax(), area.yMax()},
                  Vector2{area.xMin(), area.yMax()}};
  quad.uvs = {Vector2{uv.xMin(), uv.yMin()}, Vector2{uv.xMax(), uv.yMin()}, Vector2{uv.xMax(), uv.yMax()},
              Vector2{uv.xMin(), uv.yMax()}};
  quad.color = color;
  return quad;
}

}  // namespace

const UISpriteData* SpriteWidget::sprite() const { return atlas ? atlas->GetSprite(spriteName) : nullptr; }

void SpriteWidget::MakePixelPerfect() {
  const UISpriteData* data = sprite();
  if (!data || type == SpriteType::Sliced) return;
  SetDimensions(static_cast<float>(data->width), static_cast<float>(data->height));
}

void SpriteWidget::Fill(std::vector<UIQuad>& quads) {
  const UISpriteData* data = sprite();
  if (!data) return;
  // A sliced sprite without borders falls through to the single stretched quad.
  if (type == SpriteType::Sliced && data->hasBorder()) {
    FillSliced(*data, quads);
    return;
  }
  quads.push_back(MakeQuad(atlas->texture().get(), localRect(), atlas->UvRect(*data), color));
}

void SpriteWidget::FillSliced(const UISpriteData& data, std::vector<UIQuad>& quads) const {
  Rect area = localRect();
  Rect uv = atlas->UvRect(data);
  // Borders shrink together when the widget is smaller than both of them.
  float scaleX = std::min(1.0f, area.width / static_cast<float>(std::max(data.borderLeft + data.borderRight, 1)));
  // Borders of 20 and 20 on a widget 30 high scale by 0.75 to 15 each, leaving no middle. The
  // lower limit of 1 avoids a division by zero without borders.
  float scaleY = std::min(1.0f, area.height / static_cast<float>(std::max(data.borderBottom + data.borderTop, 1)));
  float xs[4] = {area.xMin(), area.xMin() + static_cast<float>(data.borderLeft) * scaleX,
                 area.xMax() - static_cast<float>(data.borderRight) * scaleX, area.xMax()};
  float ys[4] = {area.yMin(), area.yMin() + static_cast<float>(data.borderBottom) * scaleY,
                 area.yMax() - static_cast<float>(data.borderTop) * scaleY, area.yMax()};
  // Uv per sprite pixel. The uv cuts use the unscaled borders, so a shrunken border still shows
  // its whole part of the picture.
  float du = uv.width / static_cast<float>(std::max(data.width, 1));
  float dv = uv.height / static_cast<float>(std::max(data.height, 1));
  float us[4] = {uv.xMin(), uv.xMin() + static_cast<float>(data.borderLeft) * du, uv.xMax() - static_cast<float>(data.borderRight) * du,
                 uv.xMax()};
  float vs[4] = {uv.yMin(), uv.yMin() + static_cast<float>(data.borderBottom) * dv, uv.yMax() - static_cast<float>(data.borderTop) * dv,
                 uv.yMax()};
  const Texture* texture = atlas->texture().get();
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      Rect piece(xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]);
      // Drops pieces without area, such as the column of a zero border or the middle when the
      // borders meet.
      if (piece.width <= 0.0f || piece.height <= 0.0f) continue;
      Rect pieceUv(us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]);
      quads.push_back(MakeQuad(texture, piece, pieceUv, color));
    }
  }
}

}  // namespace engine
