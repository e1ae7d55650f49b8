#pragma once

namespace engine {

// Where a wrapped line may end. Western text breaks only after a blank. Japanese (and
// other CJK) text may break between any two of its characters, except that a line never
// starts with a closing mark, a small kana or a sentence mark (、。」？ and the like) and
// never ends with an opening one (「（ and the like), as Japanese typesetting wants
// (kinsoku). A word longer than the line is broken by the layout itself, not here.
class LineBreakRules {
 public:
  // True when a line may end between `before` and `after`.
  static bool BreakAllowedBetween(char32_t before, char32_t after);
  // Blanks hang past the line's end and are dropped where a line wraps.
  static bool IsBlank(char32_t c) { return c == U' ' || c == U'\u3000'; }
  // Full-width characters: ideographs, kana, CJK and full-width marks.
  static bool IsWide(char32_t c);
  static bool MayNotStartLine(char32_t c);
  static bool MayNotEndLine(char32_t c);
};

}  // namespace engine
