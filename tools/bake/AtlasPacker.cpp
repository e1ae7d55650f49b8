/*
 * The constructor sorts pointers to the sprites and sets them left to right on shelves; Compose
 * later copies pixels through those pointers, so the sprite vector must outlive the packer
 * unchanged.
 */
#include "tools/bake/AtlasPacker.h"

#include <algorithm>
#include <stdexcept>

AtlasPacker::AtlasPacker(const std::vector<Sprite>& sprites) {
  std::vector<const Sprite*> order;
  for (const Sprite& sprite : sprites) order.push_back(&sprite);
  std::sort(order.begin(), order.end(), [](const Sprite* a, const Sprite* b) {
    if (a->picture.height() != b->picture.height()) return a->picture.height() > b->picture.height();
    return a->name < b->name;
  });
  int x = kGutter, y = kGutter, shelfHeight = 0;
  for (const Sprite* sprite : order) {
    const int w = sprite->picture.width(), h = sprite->picture.height();
    if (w + 2 * kGutter > kSheetWidth) throw std::runtime_error("atlas: sprite " + sprite->name + " is wider than the sheet");
    if (x + w + kGutter > kSheetWidth) {
      x = kGutter;
      y += shelfHeight + kGutter;
      shelfHeight = 0;
    }
    placements_.push_back({sprite, x, y});
    x += w + kGutter;
    shelfHeight = std::max(shelfHeight, h);
  }
  // Rounded up to a multiple of four: 96 stays 96, 97 becomes 100.
  height_ = (y + shelfHeight + kGutter + 3) / 4 * 4;
}

Canvas AtlasPacker::Compose() const {
  Canvas sheet(kSheetWidth, height_);
  const int bleed = kGutter / 2;
  for (const Placement& p : placements_) {
    const Canvas& picture = p.sprite->picture;
    const int w = picture.width(), h = picture.height();
    for (int dy = -bleed; dy < h + bleed; ++dy)
      for (int dx = -bleed; dx < w + bleed; ++dx) {
        // Clamping repeats the nearest edge pixel: dx = -2 reads column 0. Each sprite bleeds two
        // of the four gutter pixels, so neighbours meet without overlapping.
        const int sx = std::clamp(dx, 0, w - 1), sy = std::clamp(dy, 0, h - 1);
        sheet.Blit(picture, sx, sy, 1, 1, p.x + dx, p.y + dy);
      }
  }
  return sheet;
}
