#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/ui/TextLayout.h"
#include "engine/ui/Widget.h"

namespace engine {

class Font;

enum class LabelOverflow {
  ResizeFreely,  // the widget takes the printed size; lines break only at "\n"
  ResizeHeight,  // lines wrap at `width`; the height follows the printed text
};

// A text widget drawn from FreeType glyphs. The text block is placed in the widget's
// rectangle by the pivot; each line is aligned left, centred or right (by default the way
// the pivot leans). A `key` makes the label show that localized text, refreshed when the
// language changes.
class LabelWidget : public Widget {
 public:
  LabelWidget();

  int fontSize = 32;
  LabelOverflow overflow = LabelOverflow::ResizeFreely;
  std::optional<TextAlignment> alignment;  // unset: follows the pivot
  float spacingX = 0.0f;
  float spacingY = 0.0f;
  std::shared_ptr<Font> font;  // the default font chain when null
  std::string key;

  const std::string& text() const { return text_; }
  void SetText(std::string value);
  // Lays the text out now if it changed; widgets otherwise do it before drawing.
  void ProcessText();
  Vector2 printedSize();
  TextAlignment effectiveAlignment() const;
  // Each character's cell in the widget's local units, in text order.
  std::vector<CharCorners> GetCharCorners();

  void Fill(std::vector<UIQuad>& quads) override;
  void MakePixelPerfect() override;

 protected:
  void OnEnable() override;

 private:
  struct LayoutKey {
    std::string text;
    int fontSize;
    float wrapWidth;
    float spacingX;
    float spacingY;
    float pixelsPerUnit;
    TextAlignment alignment;
    std::uint64_t generation;
    bool operator==(const LayoutKey&) const = default;
  };
  Font& activeFont();
  void RefreshLocalizedText();
  Vector2 blockOrigin() const;
  // Screen pixels per local unit as the UI camera shows this label, in steps of a quarter.
  float PixelsPerUnit() const;

  std::string text_;
  std::string shownLanguage_;
  std::string shownKey_;
  TextLayout layout_;
  std::optional<LayoutKey> layoutKey_;
};

}  // namespace engine
