#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class OrinBacklogManager;
class OrinInput;

// The message window's state: the line being shown (ruby marks stripped), the speaker's
// name, the rubies and the two flags, plus the tasks that hold playback until the player
// sends the line on. Its view mirrors `Text()`, `NameText()`, `RubyList()` and `IsDisp()`
// every frame and places one small label per ruby above its base characters.
//
// Ruby is written inline: '｜' before the base characters, the reading between '《' and '》'
// (｜明日《あした》). Positions are character (code point) indices into the stripped text.
// The wait tasks run on this component, not on the engine, so jumps do not stop them.
class OrinMessageWindow : public engine::Component {
 public:
  static constexpr char32_t RUBY_SYMBOL_BEGIN = U'｜';
  static constexpr char32_t RUBY_SYMBOL_L = U'《';
  static constexpr char32_t RUBY_SYMBOL_R = U'》';

  // One ruby: its base runs from character `start` to character `end` of the stripped text
  // (`end` = `start` - 1 when the base is empty) and reads `text`.
  struct OrinRubuyInfo {
    int start = 0;
    int end = 0;
    std::string text;
    bool operator==(const OrinRubuyInfo&) const = default;
  };

  engine::Ref<OrinBacklogManager> backLog;
  engine::Ref<OrinInput> input;

  // Shows a narration line (no name) and starts waiting for the player.
  void SetText(const std::string& text);
  // Shows a character's line with the speaker's name and starts waiting for the player.
  void SetCharacterText(const std::string& text, const std::string& name);
  // Strips the ruby marks of `text` into the window without waiting.
  void ParseText(const std::string& text);

  // True from the moment a line is set until the player sends it on.
  bool IsWait() const { return waitingTasks > 0; }
  // True once any line has been set; never reset.
  bool IsDisp() const { return isDisp; }
  const std::string& Text() const { return text; }
  const std::string& NameText() const { return nameText; }
  const std::vector<OrinRubuyInfo>& RubyList() const { return rubyList; }

  // Empties `rubyList`, collects every ruby of `text` into it and returns the text without
  // its marks. A '｜' that no '《'…'》' pair follows stays as plain text.
  static std::string StripRubySymbol(const std::string& text, std::vector<OrinRubuyInfo>& rubyList);
  // Parses the one ruby whose '｜' stands at character `index`; the text comes back unchanged
  // (and nothing is added) when no '《' with a later '》' follows.
  static std::u32string ParseRubySymbol(const std::u32string& text, int index, std::vector<OrinRubuyInfo>& rubyList);

  // isDisp and IsWait() go true at once; IsWait() goes false when CoText ends.
  engine::Task CoWait();
  // Waits one frame, then ends on the first frame in which the input sends the line on.
  engine::Task CoText();

 private:
  std::string text;
  std::vector<OrinRubuyInfo> rubyList;
  std::string nameText;
  bool isDisp = false;
  // The wait tasks still running (each counts itself out when it ends or is stopped): a
  // line set while an older one waits leaves both waiting, and the window waits until the
  // last of them has ended.
  int waitingTasks = 0;
};
