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

  // A line shaped like the framework's data files: a handful of cells of words, numbers
  // and Japanese text, now and then a quoted cell with commas and doubled quotes, an
  // escaped line break, and CR LF line ends.
  std::string DataLine() {
    static constexpr std::array<std::string_view, 8> kWords = {
        "Text", "Bg", "room_night", "Chara", "こんにちは、今日はいい天気ですね", "42", "0.75", "Sound/BGM/theme"};
    std::uniform_int_distribution<int> cells(2, 7);
    std::uniform_int_distribution<std::size_t> word(0, kWords.size() - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    std::string line;
    for (int i = cells(random_); i > 0; --i) {
      const int kind = percent(random_);
      if (kind < 10) {
        line += "\"She said, \"\"yes\"\"\",";
      } else if (kind < 15) {
        line += "first line\\nsecond line,";
      } else if (kind < 20) {
        line += ',';
      } else {
        line += kWords[word(random_)];
        line += ',';
      }
    }
    if (percent(random_) < 50) line += '\r';
    return line;
  }

  // Lines without LF joined by LF: a CSV text of `lines` lines, mixed as Line() or DataLine().
  std::string Text(int lines, bool dataLines = false) {
    std::string text;
    for (int i = 0; i < lines; ++i) {
      std::string line = dataLines ? DataLine() : Line();
      std::erase(line, '\n');
      text += line;
      text += '\n';
    }
    return text;
  }

  // Every text of up to 7 bytes of quotes, letters, commas and line feeds, three times over
  // in two lines (the second with it once after a comma), given to check as it is and again
  // behind 60 plain bytes, so that it also lies across a block end.
  template <typename Check>
  static void ForEachShortMixOfQuotes(Check&& check) {
    constexpr std::string_view kBytes = "\"a,\n";
    std::string piece;
    for (std::size_t length = 0; length <= 7; ++length) {
      for (std::size_t number = 0; number < (std::size_t{1} << (2 * length)); ++number) {
        piece.clear();
        for (std::size_t i = 0; i < length; ++i) piece += kBytes[(number >> (2 * i)) & 3];
        const std::string text = piece + "\n" + piece + "," + piece;
        check(text);
        check(std::string(60, 'a') + text);
      }
    }
  }

 private:
  std::mt19937 random_;
};
