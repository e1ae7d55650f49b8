#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#include "framework/files/OrinCsvBlockClassifier.h"

// The cell scanner of CSV text, as successive matches of the cell pattern without a
// regular-expression engine. At each position:
//  - a comma, CR or LF gives an empty cell; a comma is consumed, a CR or LF is stepped
//    over (an empty match);
//  - a quote opens a quoted cell when a run of one or more units (a non-quote character or
//    two quotes in a row) follows and is closed by a quote; of the possible closing quotes
//    the furthest one that leaves a valid run is taken;
//  - otherwise the cell is the run of characters up to the next comma, CR or LF;
// and a comma directly after a quoted or plain cell is consumed. The end of the line
// produces no cell. Cells are raw: quotes still doubled, escapes not yet replaced.
//
// The scan runs in two stages over blocks of 64 bytes: OrinCsvBlockClassifier works out,
// a batch of blocks at a time, masks of where cells start and where they are bounded, with
// no branch per byte, and lists the cells with their lines, with no branch per cell or per
// line; this loop then hands them over in order.
class OrinCsvScanner {
 public:
  // visit(line, cell) for every cell of every line in order, with the number of its line
  // (from 0); returns the number of lines. Lines end at every line feed (the last one at the
  // end of the text), so a text with n line feeds has n + 1 lines, and lines without cells
  // are only counted. A line feed ends the line and the search for a quoted cell's closing
  // quote with it, as the end of the text does; it never makes a cell.
  template <class Visit>
  [[gnu::always_inline]] static std::size_t ForEachLineCell(std::string_view text, Visit&& visit) {
    return Scan(text, true, visit);
  }

  // visit(cell) for every cell of one line; a line feed in it is a separator like CR.
  template <class Visit>
  [[gnu::always_inline]] static void ForEachCell(std::string_view text, Visit&& visit) {
    auto cellOnly = [&visit](std::size_t, std::string_view cell) { visit(cell); };
    Scan(text, false, cellOnly);
  }

  // The quote closing the quoted cell opened at `open`, or null. The run of units goes as
  // far as it can: it stops at a lone quote (the closing one, when at least one unit came
  // before it) or at the end of the text, where the furthest valid closing quote is the
  // first quote of the last doubled pair that has a unit before it.
  static const char* FindClosingQuote(const char* open, const char* end) {
    const char* lastPairStart = nullptr;
    const char* position = open + 1;
    while (true) {
      const void* quote = std::memchr(position, '"', static_cast<std::size_t>(end - position));
      if (!quote) return lastPairStart;
      position = static_cast<const char*>(quote);
      const bool hasUnitBefore = position > open + 1;
      if (position + 1 == end || position[1] != '"') return hasUnitBefore ? position : nullptr;
      if (hasUnitBefore) lastPairStart = position;
      position += 2;
    }
  }

 private:
  // Inlined into the caller, so that what the visitor keeps stays in its registers.
  template <class Visit>
  [[gnu::always_inline]] static std::size_t Scan(std::string_view text, bool splitLines, Visit& visit) {
    OrinCsvBlockClassifier classifier(text, splitLines);
    OrinCsvBlockClassifier::CellList cells;
    while (!classifier.Done()) {
      const std::size_t count = classifier.ListCells(cells);
      for (std::size_t i = 0; i < count; ++i) visit(cells.line[i], std::string_view(text.data() + cells.start[i], cells.length[i]));
    }
    return classifier.Lines();
  }
};
