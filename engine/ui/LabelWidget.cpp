/*
 * Turns a label's text, or the localized text of its key, into textured glyph quads and character
 * cells. Drawing, measuring and cell queries all go through ProcessText, which rebuilds the cached
 * layout only when one of its inputs has changed and then writes the printed size back to the
 * widget. The layout is relative to the text block, so the block's origin is added when quads or
 * cells are handed out.
 */
#include "engine/ui/LabelWidget.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/WidgetCamera.h"
#include "engine/ui/Font.h"
#include "engine/ui/Localization.h"

namespace engine {

LabelWidget::LabelWidget() { pivot = Pivot::Center; }

Font& LabelWidget::activeFont() {
  if (!font) font = Font::Default();
  return *font;
}

void LabelWidget::SetText(std::string value) { text_ = std::move(value); }

void LabelWidget::OnEnable() {
  Widget::OnEnable();
  RefreshLocalizedText();
}

void LabelWidget::RefreshLocalizedText() {
  if (key.empty()) return;
  const std::string& language = Localization::language();
  // Looks the text up only when the key or the language differs from the last lookup, so a text
  // given to SetText afterwards stays until one of them changes.
  if (shownLanguage_ == language && shownKey_ == key) return;
  shownLanguage_ = language;
  shownKey_ = key;
  text_ = Localization::Get(key);
}

TextAlignment LabelWidget::effectiveAlignment() const {
  if (alignment) return *alignment;
  float x = pivotOffset().x;
  if (x < 0.25f) return TextAlignment::Left;
  if (x > 0.75f) return TextAlignment::Right;
  return TextAlignment::Center;
}

void LabelWidget::ProcessText() {
  RefreshLocalizedText();
  Font& activeFace = activeFont();
  float wrap = overflow == LabelOverflow::ResizeHeight ? width : 0.0f;
  // The key holds every input of the layout. The font generation is among them because clearing
  // the atlas makes the stored glyph rectangles stale even when the text is the same.
  LayoutKey wanted{text_, fontSize, wrap, spacingX, spacingY, PixelsPerUnit(), effectiveAlignment(), activeFace.generation()};
  if (layoutKey_ && *layoutKey_ == wanted) return;
  TextSettings settings;
  settings.fontSize = fontSize;
  settings.maxWidth = wrap;
  settings.spacingX = spacingX;
  settings.spacingY = spacingY;
  settings.alignment = wanted.alignment;
  settings.pixelsPerUnit = wanted.pixelsPerUnit;
  layout_ = TextLayout::Build(activeFace, text_, settings);
  if (layout_.fontGeneration != activeFace.generation()) {
    // The glyph atlas filled up and was cleared while laying out: lay out once more.
    layout_ = TextLayout::Build(activeFace, text_, settings);
  }
  // Building may have raised the generation after the key was made; storing the old number would
  // force another layout on the next call.
  wanted.generation = activeFace.generation();
  layoutKey_ = wanted;
  // With ResizeHeight the width is the wrap limit, an input, so only the height is written back.
  if (overflow == LabelOverflow::ResizeFreely) width = std::ceil(layout_.size.x);
  height = std::ceil(layout_.size.y);
}

Vector2 LabelWidget::printedSize() {
  ProcessText();
  return layout_.size;
}

float LabelWidget::PixelsPerUnit() const {
  WidgetCamera* uiCamera = WidgetCamera::current(scene());
  Camera* view = uiCamera ? uiCamera->camera() : nullptr;
  if (!view || !view->orthographic || view->orthographicSize <= 0.0f) return 1.0f;
  // orthographicSize is half the view's height: a target 1280 pixels high with a full-height rect
  // and size 1 gives 640 pixels per world unit. A lossy scale of 0.0025 then makes 1.6, which
  // rounds to 1.5.
  float pixelsPerWorld = Camera::targetSize().y * view->rect.height / (2.0f * view->orthographicSize);
  float pixels = std::fabs(transform().lossyScale().y) * pixelsPerWorld;
  // Quarter steps keep a label from being laid out again for every tiny change of scale,
  // and the cap keeps a label blown up by a tween from filling the glyph atlas.
  constexpr float kMaximum = 4.0f;
  return pixels > 0.0f ? std::clamp(std::round(pixels * 4.0f) / 4.0f, 0.25f, kMaximum) : 1.0f;
}

// The text block's top-left corner in local units.
Vector2 LabelWidget::blockOrigin() const {
  Rect r = localRect();
  return {std::round(r.xMin()), std::round(r.yMax())};
}

std::vector<CharCorners> LabelWidget::GetCharCorners() {
  ProcessText();
  Vector2 origin = blockOrigin();
  // Works on a copy, so the cached layout keeps its block-relative coordinates.
  std::vector<CharCorners> corners = layout_.characters;
  for (CharCorners& corner : corners) {
    corner.bottomLeft += origin;
    corner.topRight += origin;
  }
  return corners;
}

void LabelWidget::Fill(std::vector<UIQuad>& quads) {
  ProcessText();
  const Texture* texture = activeFont().atlas().get();
  Vector2 origin = blockOrigin();
  float size = static_cast<float>(Font::kAtlasSize);
  for (const GlyphQuad& glyph : layout_.glyphs) {
    UIQuad quad;
    quad.texture = texture;
    Rect q = glyph.quad;
    quad.corners = {origin + Vector2{q.xMin(), q.yMin()}, origin + Vector2{q.xMax(), q.yMin()},
                    origin + Vector2{q.xMax(), q.yMax()}, origin + Vector2{q.xMin(), q.yMax()}};
    // Atlas rows count from the top; the texture's v counts from the bottom.
    float u0 = glyph.atlasRect.xMin() / size;
    float u1 = glyph.atlasRect.xMax() / size;
    // Atlas row 256 of 1024 becomes v 0.75, and row 0 becomes v 1.
    float vTop = 1.0f - glyph.atlasRect.yMin() / size;
    float vBottom = 1.0f - glyph.atlasRect.yMax() / size;
    quad.uvs = {Vector2{u0, vBottom}, Vector2{u1, vBottom}, Vector2{u1, vTop}, Vector2{u0, vTop}};
    quad.color = color;
    quads.push_back(quad);
  }
}

void LabelWidget::MakePixelPerfect() {
  ProcessText();
  width = std::ceil(layout_.size.x);
  height = std::ceil(layout_.size.y);
}

}  // namespace engine
