#pragma once

#include <array>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class Scene;
class Texture;
class WidgetPanel;

// Where a widget's origin sits in its rectangle.
enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// One textured quad of a widget in the widget's local units, corners counter-clockwise
// from the lower left; uv (0, 0) is the texture's lower left.
struct UIQuad {
  const Texture* texture = nullptr;
  std::array<Vector2, 4> corners;
  std::array<Vector2, 4> uvs;
  Color color;
};

// The base of everything the toolkit draws: a rectangle of `width` x `height` virtual
// units around the object's origin placed by `pivot`, tinted by `color` and faded by
// `alpha` (and by its panels'). Widgets draw back to front by their distance from the UI
// camera (the depth layers set local z), then by `depth`, then in creation order.
class Widget : public Component {
 public:
  Pivot pivot = Pivot::Center;
  float width = 100.0f;
  float height = 100.0f;
  Color color = Color::white();
  float alpha = 1.0f;
  int depth = 0;

  static Vector2 PivotOffset(Pivot pivot);  // (0, 0) lower left ... (1, 1) upper right
  Vector2 pivotOffset() const { return PivotOffset(pivot); }
  void SetDimensions(float newWidth, float newHeight);
  // Changes the pivot while keeping the rectangle where it is on screen.
  void SetPivotKeepingRect(Pivot newPivot);

  // The rectangle in local units (lower-left corner and size).
  Rect localRect() const;
  // Corners in world space, counter-clockwise from the lower left.
  std::array<Vector3, 4> worldCorners() const;
  // Colour alpha times `alpha` times the alpha of every enclosing panel.
  float finalAlpha() const;
  WidgetPanel* panel() const;

  // The quads to draw this frame, in local units.
  virtual void Fill(std::vector<UIQuad>& quads);
  // Sizes the widget to its content's natural size (a sprite's pixels, a texture's size).
  virtual void MakePixelPerfect() {}

  // Enabled widgets on active objects of a scene, in creation order.
  static std::vector<Widget*> ActiveWidgets(const Scene& scene);
  long long creationOrder() const { return creationOrder_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  long long creationOrder_ = NextCreationOrder();
  static long long NextCreationOrder();
};

}  // namespace engine
