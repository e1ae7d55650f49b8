#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class Camera;
class Texture;
class Widget;

// One quad ready to draw: world corners, uvs, final colour and the scissor of its panel.
struct UIDrawItem {
  const Texture* texture = nullptr;
  std::array<Vector3, 4> corners;
  std::array<Vector2, 4> uvs;
  Color color;
  std::optional<Rect> clip;
  const Widget* widget = nullptr;
};

// Gathers the widgets a camera sees into draw order and draws them with the sprite batch.
class WidgetDrawer {
 public:
  // The quads of every enabled widget on an active object whose layer the mask and the
  // camera's culling mask share, back to front: farthest from the camera first, then by
  // widget depth, then by creation order. Fully transparent widgets are skipped.
  static std::vector<UIDrawItem> Collect(const Camera& camera, std::uint32_t layerMask);
  static void Draw(const Camera& camera, std::uint32_t layerMask);
};

}  // namespace engine
