/*
 * Keeps a bounded queue of paragraphs and shows a window of their wrapped lines in a label. Add,
 * Clear and Scroll change the queue or the offset and then call Rebuild, which wraps the whole
 * queue again, clamps the offset and joins the visible lines into one text. Nothing wrapped is
 * cached, so a changed label width or font counts from the next call on.
 */
#include "engine/ui/TextList.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/Utf8.h"

namespace engine {

void TextList::Add(std::string text) {
  paragraphs_.push_back(std::move(text));
  while (paragraphs_.size() > static_cast<std::size_t>(std::max(paragraphHistory, 1))) paragraphs_.pop_front();
  Rebuild();
}

void TextList::Clear() {
  paragraphs_.clear();
  scrollOffset_ = 0;
  Rebuild();
}

std::vector<std::string> TextList::WrappedLines() {
  std::vector<std::string> lines;
  LabelWidget* label = textLabel.get();
  if (!label) return lines;
  Font& font = label->font ? *label->font : *Font::Default();
  TextSettings settings;
  settings.fontSize = label->fontSize;
  settings.maxWidth = label->width;
  settings.spacingX = label->spacingX;
  for (const std::string& paragraph : paragraphs_) {
    TextLayout layout = TextLayout::Build(font, paragraph, settings);
    std::vector<char32_t> characters = Utf8::Decode(paragraph);
    std::vector<std::vector<char32_t>> wrapped(layout.lineWidths.size());
    // The layout has one character entry per code point, so i indexes both lists. Line breaks are
    // dropped because Rebuild puts its own between lines.
    for (std::size_t i = 0; i < characters.size(); ++i) {
      if (characters[i] == U'\n') continue;
      wrapped[static_cast<std::size_t>(layout.characters[i].line)].push_back(characters[i]);
    }
    for (const auto& line : wrapped) lines.push_back(Utf8::Encode(line));
  }
  return lines;
}

int TextList::lineCount() { return static_cast<int>(WrappedLines().size()); }

int TextList::visibleLines() {
  LabelWidget* label = textLabel.get();
  if (!label) return 0;
  Font& font = label->font ? *label->font : *Font::Default();
  float step = font.LineHeight(label->fontSize) + label->spacingY;
  // N lines have only N - 1 gaps, so one gap is added to the height first: height 300, line height
  // 28 and spacing 4 give 304 / 32 = 9.5, so 9 lines.
  return std::max(1, static_cast<int>(std::floor((height + label->spacingY) / step)));
}

void TextList::Scroll(int lines) {
  scrollOffset_ += lines;
  Rebuild();
}

void TextList::Rebuild() {
  LabelWidget* label = textLabel.get();
  if (!label) return;
  label->overflow = LabelOverflow::ResizeHeight;  // the lines are wrapped to its width already
  std::vector<std::string> lines = WrappedLines();
  int shown = visibleLines();
  int total = static_cast<int>(lines.size());
  // Scroll may overshoot because the offset is clamped here. With 20 lines, 9 shown and offset 3,
  // end is 17 and begin 8.
  scrollOffset_ = std::clamp(scrollOffset_, 0, std::max(total - shown, 0));
  int end = total - scrollOffset_;
  int begin = std::max(end - shown, 0);
  std::string text;
  for (int i = begin; i < end; ++i) text += (i > begin ? "\n" : "") + lines[static_cast<std::size_t>(i)];
  label->SetText(text);
}

}  // namespace engine
