/*
 * Turns the widgets a camera sees into textured quads and draws them. Collect filters by layer,
 * sorts back to front and lets each widget fill its quads, which it takes from local to world
 * space; Draw sends them in that order to the shared sprite batch, so later quads land on top of
 * earlier ones.
 */
#include "engine/ui/WidgetDrawer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteBatch.h"
#include "engine/ui/WidgetPanel.h"
#include "engine/ui/Widget.h"

namespace engine {

namespace {

struct Ordered {
  Widget* widget;
  float distance;
};

// Distances are compared exactly, as a tolerance would not give the sort a consistent order. At
// equal distance depth 1 comes before depth 2 and so lies under it.
bool DrawsBefore(const Ordered& a, const Ordered& b) {
  if (a.distance != b.distance) return a.distance > b.distance;
  if (a.widget->depth != b.widget->depth) return a.widget->depth < b.widget->depth;
  return a.widget->creationOrder() < b.widget->creationOrder();
}

}  // namespace

std::vector<UIDrawItem> WidgetDrawer::Collect(const Camera& camera, std::uint32_t layerMask) {
  std::uint32_t mask = layerMask & camera.cullingMask;
  std::vector<Ordered> ordered;
  for (Widget* widget : Widget::ActiveWidgets(camera.scene())) {
    std::uint32_t bit = 1u << static_cast<std::uint32_t>(widget->gameObject().layer & 31);
    if ((mask & bit) == 0) continue;
    float distance = camera.WorldToScreenPoint(widget->transform().position()).z;
    ordered.push_back({widget, distance});
  }
  std::stable_sort(ordered.begin(), ordered.end(), DrawsBefore);

  std::vector<UIDrawItem> items;
  std::vector<UIQuad> quads;
  for (const Ordered& entry : ordered) {
    Widget& widget = *entry.widget;
    float alpha = widget.finalAlpha();
    if (alpha <= 0.0f) continue;
    // One buffer serves all widgets, so it is emptied before each Fill.
    quads.clear();
    widget.Fill(quads);
    if (quads.empty()) continue;
    std::optional<Rect> clip;
    if (const WidgetPanel* panel = widget.panel()) clip = panel->ScreenClip(camera);
    Matrix4x4 toWorld = widget.transform().localToWorldMatrix();
    for (const UIQuad& quad : quads) {
      UIDrawItem item;
      item.texture = quad.texture;
      for (std::size_t i = 0; i < 4; ++i) item.corners[i] = toWorld.MultiplyPoint3x4({quad.corners[i].x, quad.corners[i].y, 0.0f});
      item.uvs = quad.uvs;
      // The quad's own alpha is dropped: the widget's final alpha takes its place.
      item.color = Color(quad.color.r, quad.color.g, quad.color.b, alpha);
      item.clip = clip;
      item.widget = &widget;
      items.push_back(item);
    }
  }
  return items;
}

void WidgetDrawer::Draw(const Camera& camera, std::uint32_t layerMask) {
  std::vector<UIDrawItem> items = Collect(camera, layerMask);
  if (items.empty()) return;
  SpriteBatch& batch = SpriteBatch::Shared();
  batch.Begin(camera);
  for (const UIDrawItem& item : items) {
    // Set for each quad, also when there is no clip, so that one panel's rectangle does not carry
    // over to the next widget.
    batch.SetClipRect(item.clip);
    batch.DrawQuad(item.texture, {item.corners[0], item.uvs[0], item.color}, {item.corners[1], item.uvs[1], item.color},
                   {item.corners[2], item.uvs[2], item.color}, {item.corners[3], item.uvs[3], item.color});
  }
  batch.End();
}

}  // namespace engine
