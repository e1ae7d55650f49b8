#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class Camera;

enum class UIClipping { None, Clip };

// Groups widgets: fades them together by `alpha` and, when clipping, cuts off everything
// of its widgets (and their touch boxes) outside the clip rectangle, given by its centre
// and size in the panel's local units and moved by `clipOffset` (scroll views shift it
// while they move the panel, so the window stays put on screen).
class WidgetPanel : public Component {
 public:
  float alpha = 1.0f;
  UIClipping clipping = UIClipping::None;
  Vector2 clipCenter;
  Vector2 clipSize{100.0f, 100.0f};
  Vector2 clipOffset;

  void SetClipRect(Vector2 center, Vector2 size);
  // The clip rectangle in the panel's local units (lower-left corner and size).
  Rect clipRect() const;
  bool IsClipping() const { return clipping == UIClipping::Clip; }
  // Whether a world point is inside the clip rectangle (always, when not clipping).
  bool Contains(Vector3 worldPoint) const;
  // The clip rectangle in screen pixels as the camera sees it, when clipping.
  std::optional<Rect> ScreenClip(const Camera& camera) const;
};

}  // namespace engine
