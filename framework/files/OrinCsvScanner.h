#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

// The cell scanner of CSV lines, as successive matches of the cell pattern without a
// regular-expression engine. At each position:
//  - a comma, CR or LF gives an empty cell; a comma is consumed, a CR or LF is stepped
//    over (an empty match);
//  - a quote opens a quoted cell when a run of one or more units (a non-quote character or
//    two quotes in a row) follows and is closed by a quote; of the possible closing quotes
//    the furthest one that leaves a valid run is taken;
//  - otherwise the cell is the run of characters up to the next comma, CR or LF;
// and a comma directly after a quoted or plain cell is consumed. The end of the line
// produces no cell. Cells are raw: quotes still doubled, escapes not yet replaced.
class OrinCsvScanner {
 public:
  template <class Visit>
  static void ForEachCell(std::string_view text, Visit&& visit) {
    const char* const end = text.data() + text.size();
    const char* position = text.data();
    while (position < end) {
      const char* cellEnd;
      switch (ClassOf(*position)) {
        case kCellEnd:
          visit(std::string_view(position, 0));
          ++position;
          continue;
        case kQuote:
          if (const char* close = FindClosingQuote(position, end)) {
            visit(std::string_view(position + 1, static_cast<std::size_t>(close - position - 1)));
            cellEnd = close + 1;
            break;
          }
          [[fallthrough]];
        default:
          cellEnd = PlainCellEnd(position + 1, end);
          visit(std::string_view(position, static_cast<std::size_t>(cellEnd - position)));
          break;
      }
      position = cellEnd + (cellEnd < end && *cellEnd == ',');
    }
  }

  // The quote closing the quoted cell opened at `open`, or null. The run of units goes as
  // far as it can: it stops at a lone quote (the closing one, when at least one unit came
  // before it) or at the end of the text, where the furthest valid closing quote is the
  // first quote of the last doubled pair that has a unit before it.
  static const char* FindClosingQuote(const char* open, const char* end) {
    const char* lastPairStart = nullptr;
    const char* position = open + 1;
    while (true) {
      while (position < end && *position != '"') ++position;
      if (position == end) return lastPairStart;
      const bool hasUnitBefore = position > open + 1;
      if (position + 1 == end || position[1] != '"') return hasUnitBefore ? position : nullptr;
      if (hasUnitBefore) lastPairStart = position;
      position += 2;
    }
  }

  static const char* PlainCellEnd(const char* start, const char* end) {
    const char* position = start;
    while (position < end && ClassOf(*position) != kCellEnd) ++position;
    return position;
  }

 private:
  enum CharacterClass : std::uint8_t { kText = 0, kCellEnd = 1, kQuote = 2 };

  static constexpr std::array<std::uint8_t, 256> kClasses = [] {
    std::array<std::uint8_t, 256> classes{};
    classes[static_cast<unsigned char>(',')] = kCellEnd;
    classes[static_cast<unsigned char>('\r')] = kCellEnd;
    classes[static_cast<unsigned char>('\n')] = kCellEnd;
    classes[static_cast<unsigned char>('"')] = kQuote;
    return classes;
  }();

  static CharacterClass ClassOf(char c) {
    return static_cast<CharacterClass>(kClasses[static_cast<unsigned char>(c)]);
  }
};
