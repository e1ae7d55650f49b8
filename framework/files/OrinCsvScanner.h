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
// bytes, which reads all the cells there off masks of the separators and quotes. Both
// give the same cells; the bit-parallel pass only avoids a branch per character and a
// decision per cell.
//
// ForEachLineCell does the same for a whole text in one pass: lines end at every line feed
// (the last one at the end of the text), and a window may hold the ends of several lines.
// A line feed ends the line and the quoted cell search with it; it never makes a cell.
// Windows are classified with SSE2. (An AVX2 classification chosen at run time was measured
// slower: the compiler will not inline a function built for AVX2 into one that is not, and a
// call per window costs more than the wider compare saves.)
class OrinCsvScanner {
 public:
  // visit(cell) for every cell of every line in order, endLine(lineEnd) after the last cell
  // of each line (lineEnd: where its line feed, or the text, ends it). A text with n line
  // feeds has n + 1 lines.
  template <class Visit, class EndLine>
  static void ForEachLineCell(std::string_view text, Visit&& visit, EndLine&& endLine) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* position = begin;
    while (position < end) {
#if defined(__SSE2__)
      if (const char* next = ScanWindow<true>(begin, position, end, visit, endLine); next != position) {
        position = next;
        continue;
      }
#endif
      if (*position == '\n') {
        endLine(position);
        ++position;
        continue;
      }
      const void* lineFeed = std::memchr(position, '\n', static_cast<std::size_t>(end - position));
      position = ScanCell(position, lineFeed ? static_cast<const char*>(lineFeed) : end, visit);
    }
    endLine(end);
  }

  template <class Visit>
  static void ForEachCell(std::string_view text, Visit&& visit) {
    [[maybe_unused]] auto ignoreLineEnd = [](const char*) {};
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* position = begin;
    while (position < end) {
#if defined(__SSE2__)
      // A window stops at a cell it cannot decide: longer than the window, or a quoted
      // cell that runs past it. The next window starts with that cell; only when a
      // window makes no progress at all is the cell scanned step by step.
      if (const char* next = ScanWindow<false>(begin, position, end, visit, ignoreLineEnd); next != position) {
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
  static constexpr unsigned kWindow = 63;  // bit 63 stays free for the end of the text

  struct Masks {
    std::uint64_t cellEnds = 0;  // comma, CR or LF
    std::uint64_t commas = 0;
    std::uint64_t quotes = 0;
    std::uint64_t lineFeeds = 0;
  };

  static void AddBlock(Masks& masks, __m128i bytes, unsigned offset, unsigned dropLow = 0) {
    const __m128i commas = _mm_cmpeq_epi8(bytes, _mm_set1_epi8(','));
    const __m128i lineFeeds = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'));
    const __m128i breaks = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')), lineFeeds);
    const __m128i quotes = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('"'));
    auto bits = [offset, dropLow](__m128i found) {
      return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(found)) >> dropLow) << offset;
    };
    masks.commas |= bits(commas);
    masks.cellEnds |= bits(_mm_or_si128(commas, breaks));
    masks.quotes |= bits(quotes);
    masks.lineFeeds |= bits(lineFeeds);
  }

  static Masks MasksOf64Sse2(const char* at) {
    Masks masks;
    for (unsigned block = 0; block < 64; block += 16) AddBlock(masks, Load(at + block), block);
    return masks;
  }


  static __m128i Load(const char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }

  template <class Word>
  static std::uint64_t LoadWord(const char* at) {
    Word word;
    std::memcpy(&word, at, sizeof word);
    return word;
  }

  // The `size` (below 16) bytes at `at` in the low lanes of a vector, zero above (zero
  // matches nothing), read with overlapping loads that stay inside the bytes.
  static __m128i LoadShort(const char* at, unsigned size) {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    if (size > 8) {
      low = LoadWord<std::uint64_t>(at);
      high = LoadWord<std::uint64_t>(at + size - 8) >> (8 * (16 - size));
    } else if (size >= 4) {
      low = LoadWord<std::uint32_t>(at) | LoadWord<std::uint32_t>(at + size - 4) << (8 * (size - 4));
    } else if (size > 0) {
      const auto byte = [at](unsigned i) { return std::uint64_t{static_cast<unsigned char>(at[i])} << (8 * i); };
      low = byte(0) | byte(size / 2) | byte(size - 1);
    }
    return _mm_set_epi64x(static_cast<long long>(high), static_cast<long long>(low));
  }

  // The masks of up to 64 bytes from `position`, read without touching anything outside
  // [begin, end): four blocks, each moved back to end where the text ends when it would
  // run past it (overlapping blocks mark the same bytes the same way).
  static Masks MasksOf(const char* begin, const char* position, const char* end) {
    Masks masks;
    const auto available = static_cast<std::size_t>(end - position);
    if (available >= 64) return MasksOf64Sse2(position);
    if (available >= 16) {
      for (std::size_t block = 0; block < 64; block += 16) {
        const std::size_t offset = block + 16 <= available ? block : available - 16;
        AddBlock(masks, Load(position + offset), static_cast<unsigned>(offset));
      }
    } else if (end - begin >= 16) {
      AddBlock(masks, Load(end - 16), 0, static_cast<unsigned>(16 - available));
    } else {
      AddBlock(masks, LoadShort(position, static_cast<unsigned>(available)), 0);
    }
    return masks;
  }

  static constexpr int kUndecided = -1;  // the window does not tell where the cell ends
  static constexpr int kNotQuoted = -2;  // no closing quote: the cell is plain

  // The closing quote of the quoted cell opened at `open` (a quote inside the window), as
  // a bit position, or kUndecided / kNotQuoted. As FindClosingQuote: pairs of quotes are
  // units, so the cell closes at the last quote of the first run of quotes of odd length
  // after the opening one, unless that is a lone quote right after it; at the end of the
  // text, with no such run, it closes at the first quote of the last pair, when a unit
  // comes before that pair. Odd runs are found as in bit-parallel escape scanning: adding
  // a run's start bit to the run carries just past its end, and the parity of start and
  // end tells the parity of its length.
  static int ClosingQuote(std::uint64_t quotes, unsigned open, unsigned width, bool endsInWindow) {
    constexpr std::uint64_t kEvenBits = 0x5555555555555555ull;
    const unsigned span = width - open;  // bytes from the quote to the window's end
    const std::uint64_t after = (quotes >> open) & ~std::uint64_t{1};
    const std::uint64_t runStarts = after & ~(after << 1);
    const std::uint64_t pastEvenStartRuns = ((runStarts & kEvenBits) + after) & ~after;
    const std::uint64_t pastOddStartRuns = ((runStarts & ~kEvenBits) + after) & ~after;
    const std::uint64_t pastOddRuns = (pastEvenStartRuns & ~kEvenBits) | (pastOddStartRuns & kEvenBits);
    int close;
    if (pastOddRuns != 0 && (static_cast<unsigned>(__builtin_ctzll(pastOddRuns)) < span || endsInWindow)) {
      close = __builtin_ctzll(pastOddRuns) - 1;
    } else if (!endsInWindow) {
      return kUndecided;
    } else {
      close = after == 0 ? 0 : 62 - __builtin_clzll(after);  // first quote of the last pair
    }
    return close > 1 ? static_cast<int>(open) + close : kNotQuoted;
  }

  // Scans the cells of the next `kWindow` bytes that end inside the window; returns the
  // cell boundary where it stopped. With the bytes as bits: quoted cells open at quotes
  // that start a cell (at the start or after a separator), taken in order; their bytes
  // then count as text and their separators as none. A quoted cell starts just past its
  // opening quote; a plain cell at text after a separator, at the start, or after a
  // closing quote; an empty cell at every separator except a comma right after text; and
  // a cell runs to the next separator, closing quote or the end of the text. Only the
  // quoted cells take a loop of their own; all other cells come off the masks at once.
  //
  // Splitting lines (kSplitLines), a line feed bounds the cells before it, makes no cell of
  // its own, ends the line (endLine) and ends the search for a closing quote of a quoted cell
  // opened on its line, as the end of the text does. Otherwise it is a separator like CR.
  template <bool kSplitLines, class Visit, class EndLine>
  static const char* ScanWindow(const char* begin, const char* base, const char* end, Visit& visit,
                                EndLine& endLine) {
    const Masks masks = MasksOf(begin, base, end);
    const auto available = static_cast<std::size_t>(end - base);
    const unsigned width = available < kWindow ? static_cast<unsigned>(available) : kWindow;
    const bool endsInWindow = available <= kWindow;
    const std::uint64_t inWindow = (std::uint64_t{1} << width) - 1;
    const std::uint64_t textEnd = endsInWindow ? std::uint64_t{1} << available : 0;
    const std::uint64_t lineFeeds = kSplitLines ? masks.lineFeeds & inWindow : 0;
    std::uint64_t separators = masks.cellEnds & inWindow;
    const std::uint64_t quotes = masks.quotes & inWindow;

    std::uint64_t quoted = 0;
    std::uint64_t opens = quotes & ((separators << 1) | 1);
    std::uint64_t quotedOpens = 0;
    std::uint64_t closes = 0;
    unsigned limit = width;
    while (opens != 0) {
      const auto open = static_cast<unsigned>(__builtin_ctzll(opens));
      // The quoted cell's search ends with its line: at the next line feed, if the window has it.
      const std::uint64_t laterFeeds = lineFeeds & ~((std::uint64_t{2} << open) - 1);
      const bool lineEndsHere = laterFeeds != 0 || endsInWindow;
      const unsigned lineWidth = laterFeeds != 0 ? static_cast<unsigned>(__builtin_ctzll(laterFeeds)) : width;
      const std::uint64_t lineQuotes = quotes & ((std::uint64_t{1} << lineWidth) - 1);
      const int close = ClosingQuote(lineQuotes, open, lineWidth, lineEndsHere);
      if (close == kNotQuoted) {
        opens &= opens - 1;
        continue;
      }
      if (close == kUndecided || (static_cast<unsigned>(close) + 1 >= width && !endsInWindow)) {
        limit = open;
        break;
      }
      const std::uint64_t throughClose = (std::uint64_t{2} << close) - 1;
      quoted |= throughClose & ~((std::uint64_t{1} << open) - 1);
      quotedOpens |= std::uint64_t{1} << open;
      closes |= std::uint64_t{1} << close;
      opens &= ~throughClose;
    }

    separators &= ~quoted;
    const std::uint64_t text = inWindow & ~separators;
    const std::uint64_t plainStarts = (text & ((separators << 1) | 1) & ~quotedOpens) | (quotedOpens << 1) |
                                      ((closes << 1) & text);
    const std::uint64_t emptyCells = separators & ~lineFeeds & ~(masks.commas & (text << 1));
    const std::uint64_t bounds = separators | closes | textEnd;
    const std::uint64_t starts = (plainStarts | emptyCells) & ((std::uint64_t{1} << limit) - 1);
    std::uint64_t unbounded = 0;
    if (!endsInWindow) {
      unbounded = bounds == 0 ? starts : starts & ~((std::uint64_t{2} << (63 - __builtin_clzll(bounds))) - 1);
    }
    const unsigned stop = unbounded != 0 ? static_cast<unsigned>(__builtin_ctzll(unbounded)) : limit;
    const std::uint64_t below = (std::uint64_t{1} << stop) - 1;
    for (std::uint64_t events = (starts | lineFeeds) & below; events != 0; events &= events - 1) {
      const int at = __builtin_ctzll(events);
      if ((lineFeeds >> at) & 1) {
        endLine(base + at);
      } else {
        visit(std::string_view(base + at, static_cast<std::size_t>(__builtin_ctzll(bounds >> at))));
      }
    }
    return base + stop;
  }
#endif
};
