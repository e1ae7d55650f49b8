/*
 * Each Button call handles this frame's pointer events for its rectangle, records an item and
 * reports a click. The overlay drawer set by Install draws the items recorded in the same frame,
 * so Button has to run before the camera draws. The item list, its frame number and the held
 * rectangle live in one shared State. Rectangles have y down from the top left, while input and
 * drawing use y up, so both are converted.
 */
#include "engine/ui/ImmediateGui.h"

#include <optional>

#include "engine/core/Matrix4x4.h"
#include "engine/core/Scene.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteBatch.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"

namespace engine {
namespace {

constexpr int kFontSize = 20;
const Color kPlate{0.1f, 0.1f, 0.12f, 0.8f};
const Color kPlatePressed{0.3f, 0.3f, 0.35f, 0.9f};

struct State {
  std::vector<ImmediateGui::Item> items;
  long long frame = -1;
  std::optional<Rect> pressed;  // the rectangle a finger went down on
};

State& state() {
  static State instance;
  return instance;
}

long long CurrentFrame() {
  Scene* scene = Scene::current();
  return scene ? scene->time().frameCount() : 0;
}

// Input positions have their origin at the bottom left.
bool Contains(const Rect& rect, Vector2 bottomLeftPoint) {
  float y = static_cast<float>(Screen::height()) - bottomLeftPoint.y;
  return bottomLeftPoint.x >= rect.x && bottomLeftPoint.x <= rect.xMax() && y >= rect.y && y <= rect.yMax();
}

// The rectangle is a button's only identity and the match is exact, so one that moves or resizes
// during a press no longer gets the click.
bool SameRect(const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height; }

// Flips y for drawing: on a screen 600 high, y = 10 becomes 590.
SpriteBatch::Vertex At(float x, float y, Vector2 uv, Color color) {
  return {Vector3(x, static_cast<float>(Screen::height()) - y, 0.0f), uv, color};
}

void DrawItem(SpriteBatch& batch, Font& font, const ImmediateGui::Item& item) {
  const Rect& r = item.rect;
  Color plate = item.pressed ? kPlatePressed : kPlate;
  // yMax is the lower edge on screen, so it supplies the lower corners. The plate goes in first so
  // that the text covers it.
  batch.DrawQuad(nullptr, At(r.x, r.yMax(), {}, plate), At(r.xMax(), r.yMax(), {}, plate), At(r.xMax(), r.y, {}, plate),
                 At(r.x, r.y, {}, plate));
  TextSettings settings;
  settings.fontSize = kFontSize;
  settings.alignment = TextAlignment::Center;
  TextLayout layout = TextLayout::Build(font, item.text, settings);
  // Layout units are pixels here; the block's top-left corner centres the text in the rectangle.
  float left = r.x + (r.width - layout.size.x) * 0.5f;
  float top = r.y + (r.height - layout.size.y) * 0.5f;
  const float size = static_cast<float>(Font::kAtlasSize);
  for (const GlyphQuad& glyph : layout.glyphs) {
    float x0 = left + glyph.quad.xMin(), x1 = left + glyph.quad.xMax();
    float y0 = top - glyph.quad.yMax(), y1 = top - glyph.quad.yMin();
    float u0 = glyph.atlasRect.xMin() / size, u1 = glyph.atlasRect.xMax() / size;
    // Atlas rows count from the top but v from the bottom: row 256 of 1024 gives v = 0.75.
    float vTop = 1.0f - glyph.atlasRect.yMin() / size, vBottom = 1.0f - glyph.atlasRect.yMax() / size;
    batch.DrawQuad(font.atlas().get(), At(x0, y1, {u0, vBottom}, Color::white()), At(x1, y1, {u1, vBottom}, Color::white()),
                   At(x1, y0, {u1, vTop}, Color::white()), At(x0, y0, {u0, vTop}, Color::white()));
  }
}

}  // namespace

bool ImmediateGui::Button(Rect rect, std::string_view text) {
  State& s = state();
  if (long long frame = CurrentFrame(); frame != s.frame) {
    s.frame = frame;
    s.items.clear();
  }
  bool clicked = false;
  // Events are taken in order, so a press and release within one frame still click. Canceled, or a
  // release outside the rectangle, only drops the press.
  for (const PointerEvent& event : Input::pointerEvents()) {
    if (event.phase == PointerEvent::Phase::Began && Contains(rect, event.position)) s.pressed = rect;
    if (event.phase == PointerEvent::Phase::Ended || event.phase == PointerEvent::Phase::Canceled) {
      bool mine = s.pressed && SameRect(*s.pressed, rect);
      clicked = clicked || (mine && event.phase == PointerEvent::Phase::Ended && Contains(rect, event.position));
      if (mine) s.pressed.reset();
    }
  }
  s.items.push_back({rect, std::string(text), s.pressed && SameRect(*s.pressed, rect)});
  return clicked;
}

const std::vector<ImmediateGui::Item>& ImmediateGui::Items() {
  State& s = state();
  // Drops items left from an earlier frame when no Button call has run in this one.
  if (CurrentFrame() != s.frame) s.items.clear();
  return s.items;
}

void ImmediateGui::Install(Camera& camera) {
  camera.AddOverlayDrawer([](const Camera&) {
    const std::vector<Item>& items = Items();
    if (items.empty()) return;
    // Holding the font here keeps its atlas alive until End has drawn the glyphs, since the batch
    // stores a bare pointer.
    std::shared_ptr<Font> font = Font::Default();
    SpriteBatch& batch = SpriteBatch::Shared();
    batch.Begin(Matrix4x4::Ortho(0.0f, static_cast<float>(Screen::width()), 0.0f, static_cast<float>(Screen::height()),
                                 -1.0f, 1.0f));
    for (const Item& item : items) DrawItem(batch, *font, item);
    batch.End();
  });
}

void ImmediateGui::Reset() {
  // Also forgets a held press, so the release that follows gives no click.
  state() = State{};
}

}  // namespace engine
