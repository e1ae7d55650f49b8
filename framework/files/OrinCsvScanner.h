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
// give the same cells; the bit-parallel pass only avoids a branch per character and
// per cell.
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
  static constexpr unsigned kWindow = 63;  // bit 63 stays free for the end of the text

  struct Masks {
    std::uint64_t cellEnds = 0;  // comma, CR or LF
    std::uint64_t commas = 0;
    std::uint64_t quotes = 0;
  };

  static void AddBlock(Masks& masks, __m128i bytes, unsigned offset, unsigned dropLow = 0) {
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

  static constexpr std::uint64_t kEvenBits = 0x5555555555555555ull;

  static std::uint64_t Bit(unsigned at) { return std::uint64_t{1} << at; }
  static std::uint64_t Below(unsigned at) { return Bit(at) - 1; }
  static unsigned Lowest(std::uint64_t bits) { return static_cast<unsigned>(__builtin_ctzll(bits)); }
  static unsigned Highest(std::uint64_t bits) { return 63u - static_cast<unsigned>(__builtin_clzll(bits)); }

  // Where the quoted cells of a window are, as bits.
  struct Quoting {
    std::uint64_t inside = 0;  // from just past each opening run of quotes to the closing quote
    std::uint64_t opens = 0;   // the opening quote of each quoted cell
    std::uint64_t closes = 0;  // the closing quote of each quoted cell
    unsigned limit = 0;        // cells from here on are left to the next window
  };

  // The quoted cells of the window, without a loop over them. Pairs of quotes are units,
  // so a run of quotes (two quotes never both belong to different units) closes a quoted
  // cell when its length is odd, and keeps the scan where it was when even. A run that
  // starts a cell (at the start or after a separator) while outside a quoted cell opens
  // one when odd (the cell then starts past its first quote), is a quoted cell of its own
  // when even and four or more long, and a plain cell's start when it is two quotes.
  // Outside or inside, an odd run flips the state when it starts a cell and leaves it
  // outside otherwise: as functions on the state, "flip" and "outside" at the byte past
  // each odd run, composed left to right by a parallel prefix in six steps. The run
  // lengths' parity is read off carries: adding a run's start bit to the run carries
  // just past its end, and the parity of start and end tells the parity of the length.
  // At the end of the text a cell still open closes at the first quote of the last pair
  // when a unit comes before that pair, and is plain otherwise.
  static Quoting QuotedCells(std::uint64_t quotes, std::uint64_t separators, unsigned width, bool endsInWindow) {
    Quoting quoting;
    quoting.limit = width;
    if (quotes == 0) return quoting;
    const std::uint64_t runStarts = quotes & ~(quotes << 1);
    const std::uint64_t cellStartRuns = quotes & ((separators << 1) | 1);
    const std::uint64_t pastEvenStartRuns = ((runStarts & kEvenBits) + quotes) & ~quotes;
    const std::uint64_t pastOddStartRuns = ((runStarts & ~kEvenBits) + quotes) & ~quotes;
    const std::uint64_t pastOddRuns = (pastEvenStartRuns & ~kEvenBits) | (pastOddStartRuns & kEvenBits);
    const std::uint64_t pastCellStartRuns = (quotes + cellStartRuns) & ~quotes;
    // f(state) = flip ^ (keep & state); the identity is flip 0, keep 1.
    std::uint64_t flip = pastOddRuns & pastCellStartRuns;
    std::uint64_t keep = ~(pastOddRuns & ~pastCellStartRuns);
    for (unsigned step = 1; step < 64; step <<= 1) {
      flip ^= keep & (flip << step);
      keep &= (keep << step) | Below(step);
    }
    std::uint64_t inside = flip;
    const std::uint64_t pairRunStarts = (quotes >> 1) & ~(quotes >> 2);
    std::uint64_t opens = cellStartRuns & ~inside & ~pairRunStarts;
    const std::uint64_t pastPairRuns = (runStarts & pairRunStarts) << 2;
    std::uint64_t ownCloses = (pastCellStartRuns & ~pastOddRuns & ~inside & ~pastPairRuns) >> 1;
    if ((inside >> width) & 1) {  // a quoted cell still open where the window ends
      const unsigned lastOpen = Highest(opens);
      const unsigned lastQuote = Highest(quotes);
      if (endsInWindow && lastQuote > lastOpen + 2) {
        inside &= Below(lastQuote);
        ownCloses |= Bit(lastQuote - 1);
      } else {
        inside &= Below(lastOpen);
        opens &= ~Bit(lastOpen);
        if (!endsInWindow) quoting.limit = lastOpen;
      }
    }
    inside &= Below(width);
    quoting.inside = inside;
    quoting.opens = opens;
    quoting.closes = (inside & ~(inside >> 1)) | ownCloses;
    return quoting;
  }

  // Scans the cells of the next `kWindow` bytes that end inside the window; returns the
  // cell boundary where it stopped. With the bytes as bits, and the bytes of quoted cells
  // as text and their separators as none: a plain cell starts at text after a separator,
  // at the start, or after a closing quote; a quoted cell past its opening quote; an
  // empty cell at every separator except a comma right after text; and a cell runs to the
  // next separator, closing quote or the end of the text.
  template <class Visit>
  static const char* ScanWindow(const char* begin, const char* base, const char* end, Visit& visit) {
    const Masks masks = MasksOf(begin, base, end);
    const auto available = static_cast<std::size_t>(end - base);
    const bool endsInWindow = available <= kWindow;
    unsigned width = endsInWindow ? static_cast<unsigned>(available) : kWindow;
    // A run of quotes that goes on past the window is left to the next one, with its cell.
    if (!endsInWindow && (masks.quotes >> (kWindow - 1)) == 3) {
      const std::uint64_t notQuotes = ~masks.quotes & Below(kWindow);
      width = notQuotes == 0 ? 0 : Highest(notQuotes) + 1;
      if (width == 0) return base;
    }
    const std::uint64_t inWindow = Below(width);
    const std::uint64_t textEnd = endsInWindow ? Bit(width) : 0;
    const Quoting quoting = QuotedCells(masks.quotes & inWindow, masks.cellEnds & inWindow, width, endsInWindow);

    const std::uint64_t separators = masks.cellEnds & inWindow & ~quoting.inside;
    const std::uint64_t text = inWindow & ~separators;
    const std::uint64_t plainStarts = (text & ((separators << 1) | 1) & ~quoting.opens) | (quoting.opens << 1) |
                                      ((quoting.closes << 1) & text);
    const std::uint64_t emptyCells = separators & ~(masks.commas & (text << 1));
    const std::uint64_t bounds = separators | quoting.closes | textEnd;
    const std::uint64_t starts = (plainStarts | emptyCells) & Below(quoting.limit);
    const std::uint64_t bounded = bounds == 0 ? 0 : (std::uint64_t{2} << Highest(bounds)) - 1;
    const std::uint64_t unbounded = starts & ~bounded;
    unsigned stop = unbounded != 0 ? Lowest(unbounded) : quoting.limit;
    for (std::uint64_t cells = starts & Below(stop); cells != 0; cells &= cells - 1) {
      const unsigned start = Lowest(cells);
      visit(std::string_view(base + start, static_cast<std::size_t>(__builtin_ctzll(bounds >> start))));
    }
    // A comma right after a closing quote at the window's last byte is consumed.
    if (stop == kWindow && !endsInWindow) stop += (quoting.closes >> (kWindow - 1)) & (masks.commas >> kWindow) & 1;
    return base + stop;
  }
#endif
};
