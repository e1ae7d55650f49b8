#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class LabelWidget;

// A scrolling list of paragraphs shown in one label: the newest lines that fit the label's
// height, or older ones after scrolling back. Paragraphs wrap at the label's width; the
// oldest are dropped beyond `paragraphHistory`.
class TextList : public Component {
 public:
  Ref<LabelWidget> textLabel;
  int paragraphHistory = 100;
  float height = 300.0f;  // the visible height in the label's units

  void Add(std::string text);
  void Clear();
  // Scrolls back (positive) or forward by lines; clamped to the text.
  void Scroll(int lines);
  int scrollOffset() const { return scrollOffset_; }
  int lineCount();
  int visibleLines();
  const std::deque<std::string>& paragraphs() const { return paragraphs_; }

 private:
  std::vector<std::string> WrappedLines();
  void Rebuild();

  std::deque<std::string> paragraphs_;
  int scrollOffset_ = 0;  // lines back from the newest
};

}  // namespace engine
