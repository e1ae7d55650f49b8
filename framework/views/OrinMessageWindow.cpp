#include "framework/views/OrinMessageWindow.h"

#include <algorithm>

#include "engine/ui/Utf8.h"
#include "framework/scenario/OrinInput.h"

void OrinMessageWindow::SetText(const std::string& line) { SetCharacterText(line, {}); }

void OrinMessageWindow::SetCharacterText(const std::string& line, const std::string& name) {
  nameText = name;
  ParseText(line);
  StartTask(CoWait());
}

void OrinMessageWindow::ParseText(const std::string& line) { text = StripRubySymbol(line, rubyList); }

std::string OrinMessageWindow::StripRubySymbol(const std::string& line, std::vector<OrinRubuyInfo>& rubies) {
  rubies.clear();
  std::vector<char32_t> decoded = engine::Utf8::Decode(line);
  std::u32string characters(decoded.begin(), decoded.end());
  for (std::size_t i = 0; i < characters.size();) {
    if (characters[i] != RUBY_SYMBOL_BEGIN) {
      ++i;
      continue;
    }
    const std::size_t before = rubies.size();
    characters = ParseRubySymbol(characters, static_cast<int>(i), rubies);
    // After a ruby the same index holds its first base character; a lone mark is passed.
    if (rubies.size() == before) ++i;
  }
  return engine::Utf8::Encode(std::vector<char32_t>(characters.begin(), characters.end()));
}

std::u32string OrinMessageWindow::ParseRubySymbol(const std::u32string& line, int index,
                                                  std::vector<OrinRubuyInfo>& rubies) {
  const std::size_t begin = static_cast<std::size_t>(index);
  // A later '《' can only have a '》' after it if an earlier one has, so the first '《' decides.
  const std::size_t open = line.find(RUBY_SYMBOL_L, begin);
  if (open == std::u32string::npos) return line;
  const std::size_t close = line.find(RUBY_SYMBOL_R, open + 1);
  if (close == std::u32string::npos) return line;
  const std::u32string reading = line.substr(open + 1, close - open - 1);
  rubies.push_back({index, static_cast<int>(open) - 2,
                    engine::Utf8::Encode(std::vector<char32_t>(reading.begin(), reading.end()))});
  std::u32string stripped = line;
  stripped.erase(open, close - open + 1);
  stripped.erase(begin, 1);
  return stripped;
}

namespace {

// Counts a wait task in for as long as its coroutine exists, stopped or not.
struct WaitingTask {
  explicit WaitingTask(int& count) : tasks(count) { ++tasks; }
  ~WaitingTask() { --tasks; }
  WaitingTask(const WaitingTask&) = delete;
  WaitingTask& operator=(const WaitingTask&) = delete;
  int& tasks;
};

}  // namespace

engine::Task OrinMessageWindow::CoWait() {
  isDisp = true;
  WaitingTask counted(waitingTasks);
  co_await CoText();
}

engine::Task OrinMessageWindow::CoText() {
  co_await engine::NextFrame();
  while (!(input && input->IsInput())) co_await engine::NextFrame();
}
