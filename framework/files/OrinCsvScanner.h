#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
//
// The scan has no state beyond its position, so it may switch at any cell boundary
// between the step-by-step scan of one cell and a bit-parallel pass over the next 63
// bytes, which reads the cells off masks of the separators and quotes there. Both give
// the same cells; the bit-parallel pass only avoids a branch per character.
class OrinCsvScanner {
 public:
  template <class Visit>
  static void ForEachCell(std::string_view text, Visit&& visit) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* position = begin;
    while (position < end) {
#if defined(__SSE2__)
      // A window stops at a cell it cannot decide: longer than the window, or a quoted
      // cell that runs past it. The next window starts with that cell; only when a
      // window makes no progress at all is the cell scanned step by step.
      if (const char* next = ScanWindow(begin, position, end, visit); next != position) {
        position = next;
        continue;
      }
#endif
      position = ScanCell(position, end, visit);
    }
  }

  // Scans the one cell that starts at `position`; returns where the next one starts.
  template <class Visit>
  static const char* ScanCell(const char* position, const char* end, Visit& visit) {
    if (IsCellEnd(*position)) {
      visit(std::string_view(position, 0));
      return position + 1;
    }
    const char* cellEnd;
    const char* close = *position == '"' ? FindClosingQuote(position, end) : nullptr;
    if (close) {
      visit(std::string_view(position + 1, static_cast<std::size_t>(close - position - 1)));
      cellEnd = close + 1;
    } else {
      cellEnd = PlainCellEnd(position + 1, end);
      visit(std::string_view(position, static_cast<std::size_t>(cellEnd - position)));
    }
    return cellEnd + (cellEnd < end && *cellEnd == ',');
  }

  static bool IsCellEnd(char c) { return c == ',' || c == '\r' || c == '\n'; }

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

  static const char* PlainCellEnd(const char* start, const char* end) {
    const char* position = start;
    while (position < end && !IsCellEnd(*position)) ++position;
    return position;
  }

 private:
#if defined(__SSE2__)
  static constexpr std::size_t kWindow = 63;  // bit 63 stays free for the end of the text

  struct Masks {
    std::uint64_t cellEnds = 0;  // comma, CR or LF
    std::uint64_t commas = 0;
    std::uint64_t quotes = 0;
  };

  static void AddBlock(Masks& masks, __m128i bytes, std::size_t offset, unsigned dropLow = 0) {
    const __m128i commas = _mm_cmpeq_epi8(bytes, _mm_set1_epi8(','));
    const __m128i breaks =
        _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')));
    const __m128i quotes = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('"'));
    auto bits = [offset, dropLow](__m128i found) {
      return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(found)) >> dropLow) << offset;
    };
    masks.commas |= bits(commas);
    masks.cellEnds |= bits(_mm_or_si128(commas, breaks));
    masks.quotes |= bits(quotes);
  }

  static __m128i Load(const char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }
  // Eight bytes; the upper half of the vector is zero and matches nothing.
  static __m128i LoadHalf(const char* at) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)); }

  // The masks of up to 64 bytes from `position`, read without touching anything outside
  // [begin, end): four blocks, each moved back to end where the text ends when it would
  // run past it (overlapping blocks mark the same bytes the same way).
  static Masks MasksOf(const char* begin, const char* position, const char* end) {
    Masks masks;
    const auto available = static_cast<std::size_t>(end - position);
    if (available >= 16) {
      for (std::size_t block = 0; block < 64; block += 16) {
        const std::size_t offset = block + 16 <= available ? block : available - 16;
        AddBlock(masks, Load(position + offset), offset);
      }
    } else if (end - begin >= 16) {
      AddBlock(masks, Load(end - 16), 0, static_cast<unsigned>(16 - available));
    } else if (available >= 8) {  // the whole text is shorter than a block
      AddBlock(masks, LoadHalf(position), 0);
      AddBlock(masks, LoadHalf(end - 8), available - 8);
    } else {
      for (std::size_t i = 0; i < available; ++i) {
        const char c = position[i];
        masks.commas |= std::uint64_t{c == ','} << i;
        masks.cellEnds |= std::uint64_t{IsCellEnd(c)} << i;
        masks.quotes |= std::uint64_t{c == '"'} << i;
      }
    }
    return masks;
  }

  // Scans the cells of the next `kWindow` bytes until one does not end inside the window;
  // returns the cell boundary where it stopped. With the bytes as bits: a plain cell
  // starts at a non-separator after a separator (or at the start), an empty cell at every
  // separator except a comma right after a plain cell, and a cell runs to the next
  // separator or the end of the text; a cell that starts with a quote is read off the
  // quote mask (or step by step, when the window does not decide it).
  template <class Visit>
  static const char* ScanWindow(const char* begin, const char* position, const char* end, Visit& visit) {
    const char* const base = position;
    const Masks masks = MasksOf(begin, base, end);
    const auto available = static_cast<std::size_t>(end - base);
    const std::size_t width = available < kWindow ? available : kWindow;
    const std::uint64_t textEnd = available <= kWindow ? std::uint64_t{1} << available : 0;
    const std::uint64_t inWindow = (std::uint64_t{1} << width) - 1;
    while (position < base + width) {
      const auto offset = static_cast<unsigned>(position - base);
      const std::uint64_t separators = (masks.cellEnds & inWindow) >> offset;
      const std::uint64_t text = ~separators & (inWindow >> offset);
      const std::uint64_t plainStarts = text & ((separators << 1) | 1);
      const std::uint64_t emptyCells = separators & ~((masks.commas >> offset) & (text << 1));
      const std::uint64_t starts = plainStarts | emptyCells;
      const std::uint64_t bounds = separators | (textEnd >> offset);
      const std::uint64_t unbounded =
          bounds == 0 ? plainStarts : plainStarts & ~((std::uint64_t{2} << (63 - __builtin_clzll(bounds))) - 1);
      const std::uint64_t stops = (starts & (masks.quotes >> offset)) | unbounded;
      for (std::uint64_t cells = starts & ((stops & (0 - stops)) - 1); cells != 0; cells &= cells - 1) {
        const int start = __builtin_ctzll(cells);
        visit(std::string_view(position + start, static_cast<std::size_t>(__builtin_ctzll(bounds >> start))));
      }
      if (stops == 0) return base + width;
      const int stop = __builtin_ctzll(stops);
      position += stop;
      if ((unbounded >> stop) & 1) return position;
      const char* next = ScanQuotedCell(masks, base, width, textEnd != 0, position, visit);
      position = next ? next : ScanCell(position, end, visit);
    }
    return position;
  }

  // The cell at `open` (a quote inside the window) from the masks, or null when the
  // window does not decide it. As FindClosingQuote: pairs of quotes are units, so the cell
  // closes at the last quote of the first run of quotes of odd length after the opening
  // one, unless that is the quote right after it; at the end of the text, with no such run,
  // it closes at the first quote of the last pair, when a unit comes before that pair.
  // With no closing quote the cell is plain. Odd runs are found as in bit-parallel escape
  // scanning: adding a run's start bit to the run carries just past its end, and the
  // parity of start and end tells the parity of its length.
  template <class Visit>
  static const char* ScanQuotedCell(const Masks& masks, const char* base, std::size_t width, bool endsInWindow,
                                    const char* open, Visit& visit) {
    constexpr std::uint64_t kEvenBits = 0x5555555555555555ull;
    const auto at = static_cast<unsigned>(open - base);
    const unsigned span = static_cast<unsigned>(width) - at;  // bytes from the quote to the window's end
    const std::uint64_t inSpan = (std::uint64_t{1} << span) - 1;
    const std::uint64_t quotes = (masks.quotes >> at) & inSpan & ~std::uint64_t{1};
    const std::uint64_t runStarts = quotes & ~(quotes << 1);
    const std::uint64_t pastEvenStartRuns = ((runStarts & kEvenBits) + quotes) & ~quotes;
    const std::uint64_t pastOddStartRuns = ((runStarts & ~kEvenBits) + quotes) & ~quotes;
    const std::uint64_t pastOddRuns = (pastEvenStartRuns & ~kEvenBits) | (pastOddStartRuns & kEvenBits);
    int close;
    if (pastOddRuns != 0 && (__builtin_ctzll(pastOddRuns) < static_cast<int>(span) || endsInWindow)) {
      close = __builtin_ctzll(pastOddRuns) - 1;
    } else if (!endsInWindow) {
      return nullptr;
    } else {
      close = quotes == 0 ? -1 : 62 - __builtin_clzll(quotes);  // first quote of the last pair
    }
    const std::uint64_t separators = (masks.cellEnds >> at) & ((std::uint64_t{1} << span) - 1);
    int cellEnd;
    if (close > 1) {
      visit(std::string_view(open + 1, static_cast<std::size_t>(close - 1)));
      cellEnd = close + 1;
    } else {
      if (separators == 0 && !endsInWindow) return nullptr;
      cellEnd = separators == 0 ? static_cast<int>(span) : __builtin_ctzll(separators);
      visit(std::string_view(open, static_cast<std::size_t>(cellEnd)));
    }
    if (static_cast<unsigned>(cellEnd) >= span) return open + cellEnd;  // only where the text ends
    return open + cellEnd + ((masks.commas >> (at + cellEnd)) & 1);
  }
#endif
};
