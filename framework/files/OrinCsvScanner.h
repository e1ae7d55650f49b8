#pragma once

#include <cstddef>
#include <cstdint>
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
// no branch per byte or per cell; this loop then visits them in order. A cell's length is
// the distance to the next bound, read off this block's and the next block's masks, so only
// a cell longer than 64 bytes takes a scan of its own.
class OrinCsvScanner {
 public:
  // visit(cell) for every cell of every line in order, endLine(lineEnd) after the last cell
  // of each line (lineEnd: where its line feed, or the text, ends it). Lines end at every
  // line feed (the last one at the end of the text), so a text with n line feeds has n + 1
  // lines. A line feed ends the line and the search for a quoted cell's closing quote with
  // it, as the end of the text does; it never makes a cell.
  template <class Visit, class EndLine>
  [[gnu::always_inline]] static void ForEachLineCell(std::string_view text, Visit&& visit, EndLine&& endLine) {
    Scan<true>(text, visit, endLine);
    endLine(text.data() + text.size());
  }

  // visit(cell) for every cell of one line; a line feed in it is a separator like CR.
  template <class Visit>
  [[gnu::always_inline]] static void ForEachCell(std::string_view text, Visit&& visit) {
    auto noLines = [](const char*) {};
    Scan<false>(text, visit, noLines);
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
  static bool IsCellEnd(char c) { return c == ',' || c == '\r' || c == '\n'; }

  static const char* PlainCellEnd(const char* start, const char* end) {
    const char* position = start;
    while (position < end && !IsCellEnd(*position)) ++position;
    return position;
  }

  using Block = OrinCsvBlockClassifier::Block;
  static constexpr std::size_t kBatch = 128;  // blocks classified per call (fewer measured slower)

  // Inlined into the caller, so that what the visitor keeps stays in its registers.
  template <bool kSplitLines, class Visit, class EndLine>
  [[gnu::always_inline]] static void Scan(std::string_view text, Visit& visit, EndLine& endLine) {
    OrinCsvBlockClassifier classifier(text, kSplitLines);
    Block blocks[kBatch + 1];
    const char* base = text.data();
    std::size_t ready = classifier.Classify(blocks, kBatch + 1);
    std::size_t unclassified = OrinCsvBlockClassifier::BlockCount(text.size()) - ready;
    // Each block is visited once the block after it is classified, for the bounds of its
    // last cells; the last block of a batch waits for the next batch.
    while (true) {
      const std::size_t visiting = unclassified == 0 ? ready : ready - 1;
      for (std::size_t i = 0; i < visiting; ++i, base += OrinCsvBlockClassifier::kBlockSize) {
        VisitBlock<kSplitLines>(blocks[i], i + 1 < ready ? blocks[i + 1].bounds : 0, base, text, visit, endLine);
      }
      if (unclassified == 0) return;
      blocks[0] = blocks[ready - 1];
      const std::size_t more = classifier.Classify(blocks + 1, kBatch);
      unclassified -= more;
      ready = more + 1;
    }
  }

  template <bool kSplitLines, class Visit, class EndLine>
  [[gnu::always_inline]] static void VisitBlock(const Block& block, std::uint64_t nextBounds, const char* base, std::string_view text,
                         Visit& visit, EndLine& endLine) {
    for (std::uint64_t events = block.starts | block.lineFeeds; events != 0; events &= events - 1) {
      const auto at = static_cast<unsigned>(__builtin_ctzll(events));
      if (kSplitLines && ((block.lineFeeds >> at) & 1) != 0) {
        endLine(base + at);
        continue;
      }
      // The bounds from this byte on, over this block and the next ((x << 1) << (63 - at)
      // is x << (64 - at), and nothing when at is 0).
      const std::uint64_t following = (block.bounds >> at) | ((nextBounds << 1) << (63 - at));
      const char* cell = base + at;
      const std::size_t length = following != 0 ? static_cast<std::size_t>(__builtin_ctzll(following))
                                                : LongCellLength(cell, ((block.quotedStarts >> at) & 1) != 0,
                                                                 text, kSplitLines);
      visit(std::string_view(cell, length));
    }
  }

  // A cell that runs past the next block: a quoted one closes where the scalar search says
  // (within its line), a plain one at the next separator.
  [[gnu::noinline]] static std::size_t LongCellLength(const char* cell, bool quoted, std::string_view text, bool splitLines) {
    const char* end = text.data() + text.size();
    if (!quoted) return static_cast<std::size_t>(PlainCellEnd(cell, end) - cell);
    const void* lineFeed = splitLines ? std::memchr(cell, '\n', static_cast<std::size_t>(end - cell)) : nullptr;
    const char* close = FindClosingQuote(cell - 1, lineFeed ? static_cast<const char*>(lineFeed) : end);
    return static_cast<std::size_t>(close - cell);
  }
};
