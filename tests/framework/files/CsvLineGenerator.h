#pragma once

#include <array>
#include <random>
#include <string>
#include <string_view>

// Random CSV lines for the differential tests and benchmarks: commas, quotes, doubled
// quotes, CR, LF, the escape backslash + n, spaces and multi-byte text, mixed at random.
class CsvLineGenerator {
 public:
  explicit CsvLineGenerator(unsigned seed) : random_(seed) {}

  std::string Line(int maxPieces = 24) {
    static constexpr std::array<std::string_view, 16> kPieces = {
        ",", ",", "\"", "\"", "\"\"", "\r", "\n", "\\n", " ", "ab", "x", "7.5", "あい", "é", "😀", "\"q,r\""};
    std::uniform_int_distribution<int> count(0, maxPieces);
    std::uniform_int_distribution<std::size_t> piece(0, kPieces.size() - 1);
    std::string line;
    for (int i = count(random_); i > 0; --i) line += kPieces[piece(random_)];
    return line;
  }

  // Lines without LF joined by LF: a CSV text of `lines` lines.
  std::string Text(int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) {
      std::string line = Line();
      std::erase(line, '\n');
      text += line;
      text += '\n';
    }
    return text;
  }

 private:
  std::mt19937 random_;
};
