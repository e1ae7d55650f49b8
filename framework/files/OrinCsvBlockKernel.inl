// The classification of CSV blocks, included once per instruction set into its own namespace
// of OrinCsvBlockClassifier.cpp (after <cstring>), after that namespace defines
//   Bytes BytesOf64(const char* at)                   the masks of the 64 bytes at `at`
//   std::uint64_t PrefixXor(std::uint64_t bits)       bit i: the parity of bits 0 to i
//   struct BitCompaction                              kAvailable, and where true Fast(),
//                                                     Compact() and Expand() (as pext, pdep)
// so that everything here is compiled for that instruction set. No headers are included here.
//
// The quoting rules, with the bytes as bits. A quote that takes part in quoting is a quoting
// quote; the others are plain text. Where every quote takes part (well-formed quoted cells,
// as data files have them), the parity of the quotes up to a byte tells whether it is inside
// a quoted cell, as in the usual CSV dialects; this dialect differs where
//  - a run of quotes outside a quoted cell does not start a cell: it lies in a plain cell;
//  - a quoted cell is still open at the end of its line: it is no quoted cell; its last
//    quote is plain text when that leaves a valid cell (the cell then closes at the quote
//    before it), otherwise the quotes that opened it are (the cell is plain);
//  - two quotes that start a cell are not followed by a third: they make a plain cell.
// A block where the parity shows the first two has its quoted cells found from its runs of
// quotes (SettleQuoting): all at once where the processor compacts bits fast, else one by
// one from the quotes that start cells. Only a quoted cell still open at the end of a
// block needs the bytes after it: the next block's masks tell whether it closes before its
// line ends, or else a scan of the text does, and the block is classified again with what
// that cell gives up.

using Block = OrinCsvBlockClassifier::Block;
using Bytes = OrinCsvBlockClassifier::Bytes;
using State = OrinCsvBlockClassifier::State;

constexpr std::size_t kBlockSize = OrinCsvBlockClassifier::kBlockSize;

inline std::uint64_t Bit(unsigned at) { return std::uint64_t{1} << at; }
// The bits below `at` (0 to 64), without a branch.
inline std::uint64_t Below(unsigned at) { return (Bit(at & 63) - 1) | (std::uint64_t{0} - (at >> 6)); }
inline unsigned Lowest(std::uint64_t bits) { return static_cast<unsigned>(__builtin_ctzll(bits)); }
inline unsigned Highest(std::uint64_t bits) { return 63u - static_cast<unsigned>(__builtin_clzll(bits)); }
inline unsigned LowestOr64(std::uint64_t bits) { return bits ? Lowest(bits) : 64u; }

// The masks of the bytes of block `block`, read without touching anything outside the text:
// the block that holds the end of the text is copied into zeros (a zero byte matches nothing).
inline Bytes BytesOfText(const State& state, std::size_t block) {
  const std::size_t offset = block * kBlockSize;
  if (offset + kBlockSize <= state.size) return BytesOf64(state.text + offset);
  if (offset >= state.size) return {};  // past the end: nothing to match
  char padded[kBlockSize] = {};
  std::memcpy(padded, state.text + offset, state.size - offset);
  return BytesOf64(padded);
}

// The masks of block `block`; not splitting lines, a line feed separates cells as a CR does.
inline Bytes BytesOfBlock(const State& state, std::size_t block) {
  Bytes bytes = BytesOfText(state, block);
  if (!state.splitLines) {
    bytes.breaks |= bytes.lineFeeds;
    bytes.lineFeeds = 0;
  }
  return bytes;
}

// The bit of the end of the text in the block at `offset`, if it is in that block: only the
// last block has it (offsets past the end wrap round to far beyond a block).
inline std::uint64_t TextEndIn(const State& state, std::size_t offset) {
  const std::size_t left = state.size - offset;
  if (__builtin_expect(left >= kBlockSize, 1)) return 0;
  return Bit(static_cast<unsigned>(left));
}

// Takes the quotes at [from, to) (text positions, from the block at `offset` on) out of
// quoting; returns whether any was still in it.
[[gnu::always_inline]] inline bool TakeOutOfQuoting(State& state, std::uint64_t& removed, std::size_t offset, std::size_t from,
                             std::size_t to) {
  bool changed = false;
  for (std::size_t at = from; at < to; ++at) {
    const std::size_t block = (at - offset) / kBlockSize;
    const std::uint64_t bit = Bit(static_cast<unsigned>((at - offset) % kBlockSize));
    if (block == 0) {
      changed |= (removed & bit) == 0;
      removed |= bit;
    } else if (block == 1) {
      changed |= (state.removedAfter & bit) == 0;
      state.removedAfter |= bit;
    } else {
      changed |= state.removeAt != at;
      state.removeAt = at;  // only one: the cell it closes reaches it, so no other cell opens before
    }
  }
  return changed;
}

// The quotes [from, to) that a quoted cell opened at text position `open` gives up when it
// does not close before its line ends, found by scanning the text (nothing when it closes).
struct Settlement {
  std::size_t from = 0;
  std::size_t to = 0;
};

[[gnu::noinline]] inline Settlement SettleByScanning(const char* text, std::size_t size, bool splitLines,
                                                    std::size_t open) {
  const char* at = text + open;
  const char* textEnd = text + size;
  const void* lineFeed = splitLines ? std::memchr(at, '\n', static_cast<std::size_t>(textEnd - at)) : nullptr;
  const char* lineEnd = lineFeed ? static_cast<const char*>(lineFeed) : textEnd;
  const char* close = OrinCsvScanner::FindClosingQuote(at, lineEnd);
  if (close && (close + 1 == lineEnd || close[1] != '"')) return {};
  if (close) return {static_cast<std::size_t>(close + 1 - text), static_cast<std::size_t>(close + 2 - text)};
  const char* runEnd = at;
  while (runEnd < lineEnd && *runEnd == '"') ++runEnd;
  return {open, static_cast<std::size_t>(runEnd - text)};
}

// How a quoted cell open at the end of a block goes on in the next one (whose quoting
// quotes, as far as known, are `nextQuotes`), from the parity of the block.
struct OpenCellInNextBlock {
  std::uint64_t closedAt;       // a byte outside: the cell closed before it
  std::uint64_t openAtLineEnd;  // a line end inside the cell

  // `nextLineEnds`: its line feeds, and the end of the text if there (see ClosesFirst).
  OpenCellInNextBlock(std::uint64_t nextQuotes, std::uint64_t nextLineEnds, std::uint64_t parity) {
    const std::uint64_t nextParity = PrefixXor(nextQuotes) ^ (parity >> 63 ? ~std::uint64_t{0} : 0);
    closedAt = ~nextQuotes & ~nextParity;
    openAtLineEnd = nextLineEnds & nextParity;
  }
  // Closed before its line ends, without a branch: the usual case. The end of the text
  // need not be among the line ends for this: no quote follows it, so a cell open there
  // stays open, and no byte after it is outside.
  bool ClosesFirst() const { return (closedAt & ((openAtLineEnd & (std::uint64_t{0} - openAtLineEnd)) - 1)) != 0; }
};

// What the quoted cell opened at text position `open`, still open at the end of its block
// (the block at `offset`, whose quoting quotes are `quoting` and parity `parity`), gives up
// when its line decides that it is no quoted cell: nothing when it closes before its line
// ends. The next block's masks tell, or else a scan of the text.
[[gnu::noinline]] inline Settlement SettleOpenCell(const State& state, std::size_t offset, std::size_t open,
                                                   std::uint64_t quoting, std::uint64_t parity) {
  const std::uint64_t nextQuotes = state.next.quotes & ~state.removedAfter;
  const auto [closedAt, openAtLineEnd] =
      OpenCellInNextBlock(nextQuotes, state.next.lineFeeds | TextEndIn(state, offset + kBlockSize), parity);
  if (closedAt == 0 && openAtLineEnd == 0) {  // the cell runs through the next block
    return SettleByScanning(state.text, state.size, state.splitLines, open);
  }
  const unsigned lineEnd = LowestOr64(openAtLineEnd);
  if (LowestOr64(closedAt) < lineEnd) return {};
  const std::uint64_t quotesBefore = nextQuotes & Below(lineEnd);
  const std::size_t lastQuote = quotesBefore ? offset + kBlockSize + Highest(quotesBefore) : offset + Highest(quoting);
  if (lastQuote > open + 2) return {lastQuote, lastQuote + 1};
  return {open, lastQuote + 1};
}

constexpr std::uint64_t kEvenBits = 0x5555555555555555ull;

// What settling a block's quoting needs of the state: a copy, so that the state itself can
// stay in registers.
struct BlockStart {
  std::uint64_t inside;
  std::uint64_t afterQuote;
  std::uint64_t afterSeparator;
  std::uint64_t nextQuotes;  // the quoting quotes of the next block, as far as known

  explicit BlockStart(const State& state)
      : inside(state.inside),
        afterQuote(state.afterQuote),
        afterSeparator(state.afterSeparator),
        nextQuotes(state.next.quotes & ~state.removedAfter) {}
};

// Bit i: the quote at i + 1 is the last of its run, so that a quote at i opening a cell
// opens empty quotes (the next block's quotes decide for the last two bits).
inline std::uint64_t EmptyQuotesAt(std::uint64_t quotes, std::uint64_t nextQuotes) {
  return ((quotes >> 1) | (nextQuotes << 63)) & ~((quotes >> 2) | (nextQuotes << 62));
}

// Where the quoted cell from the last block (inside it, or in a run of its quotes), which
// closes before its line ends, has closed: the first byte outside it, or 64 if it fills
// the block.
inline unsigned EndOfCellFromLastBlock(std::uint64_t quotes, const BlockStart& state) {
  if ((state.inside | (state.afterQuote & quotes & 1)) == 0) return 0;
  return LowestOr64(~quotes & ~(PrefixXor(quotes) ^ state.inside));
}

// SettleQuoting without a step per cell, where the processor compacts and expands bits
// fast. Within a line only runs of odd length change whether a byte is inside a quoted
// cell: inside, a run of even length is pairs and the first run of odd length closes the
// cell; outside, a run that starts a cell (after a separator or at the line start) opens one
// when its length is odd, opens and closes within itself when it is even and at least 4,
// and is plain text otherwise, as every run not at a cell start is. So, over the odd runs
// of a line in order, each opener is followed by its closer, and in each stretch of
// consecutive runs that start cells the 1st, 3rd, 5th ... open: with the odd runs and the
// line ends compacted into one bit each (a line end closes what is open, as a run that does
// not start a cell), the openers come from one add, as in bit-parallel escape scanning, and
// the bits in between from a prefix parity. An opener without a closer in the block, and a
// run at the block end that starts a cell, leave their quotes from there on quoting: the
// cell is open at the block end, whatever the length of that run.
//
// A cell open at its line end gives up the last quote of its line: it closes at the first
// quote of its last pair when a unit comes before that pair (an opening run of five or
// more quotes holds one), and that pair's second quote is the last quote of the line;
// otherwise no pair follows the opening run, and that run is plain text: of one quote, the
// last of the line, or of three, whose first two are then left as empty quotes. Empty
// quotes (two quotes that start a cell, and no third) may be left among the quoting ones:
// the caller takes them out, as it does in blocks without stray quotes.
template <class Bits>
[[gnu::always_inline]] inline std::uint64_t SettleQuotingByRuns(std::uint64_t quotes, std::uint64_t separators,
                                                                std::uint64_t lineEnds, const BlockStart& state) {
  const unsigned from = EndOfCellFromLastBlock(quotes, state);
  if (from == 64) return quotes;
  const std::uint64_t rest = ~Below(from);
  const std::uint64_t runs = quotes & rest;
  const std::uint64_t runStarts = runs & ~(runs << 1);
  const std::uint64_t runEnds = runs & ~(runs >> 1);
  const std::uint64_t evenStartRuns = runs & ~(runs + (runStarts & kEvenBits));
  const std::uint64_t oddRunEnds = runEnds & ~(evenStartRuns ^ kEvenBits) & ~Bit(63);  // known to end here
  const std::uint64_t cellStartRuns = runs & ~(runs + (runStarts & ((separators << 1) | state.afterSeparator)));
  const std::uint64_t lineEndsAfter = lineEnds & rest;
  const std::uint64_t elements = oddRunEnds | lineEndsAfter;

  const std::uint64_t startsCells = Bits::Compact(cellStartRuns, elements);
  const std::uint64_t stretchStarts = startsCells & ~(startsCells << 1);
  const std::uint64_t evenStartStretches = startsCells & ~(startsCells + (stretchStarts & kEvenBits));
  const std::uint64_t openers = startsCells & ~(evenStartStretches ^ kEvenBits);
  const std::uint64_t openEnds = Bits::Expand(openers, elements);
  const std::uint64_t closeEnds = Bits::Expand(openers << 1, elements);
  const std::uint64_t insideCells = PrefixXor(openEnds | closeEnds) | closeEnds;
  const std::uint64_t quoting = (quotes & Below(from)) | (runs & (insideCells | cellStartRuns));
  // The last quote before each line end that closes a cell: the run end just before it,
  // with the run ends and the line ends compacted.
  const std::uint64_t runAndLineEnds = runEnds | lineEndsAfter;
  const std::uint64_t closingLineEnds = Bits::Compact(closeEnds & lineEndsAfter, runAndLineEnds);
  const std::uint64_t lastQuotes = Bits::Expand(closingLineEnds >> 1, runAndLineEnds);
  return quoting & ~lastQuotes;
}

// The quoting quotes of a block where taking every quote as quoting does not hold (stray
// quotes, or a quoted cell open at a line end): the quoted cells are found in order, from the
// quotes that start a cell, so stray quotes cost nothing. A cell that opens at `open` closes
// at the last quote of the first run of odd length after the opening quote (pairs of quotes
// are units), unless that is a single quote right after it (empty quotes: a plain cell); a
// cell open at its line end closes at the first quote of its last pair when a unit comes
// before that pair, or else is plain. Odd runs are found as in bit-parallel escape scanning:
// adding a run's start bit to the run carries just past its end, and the parity of start and
// end tells the parity of its length. A cell still open at the block end keeps its quotes;
// the end of the block settles it.
[[gnu::noinline]] inline std::uint64_t SettleQuotingByWalk(std::uint64_t quotes, std::uint64_t separators,
                                                           std::uint64_t lineEnds, const BlockStart& state) {
  const std::uint64_t emptyQuotes = EmptyQuotesAt(quotes, state.nextQuotes);
  const std::uint64_t cellStartQuotes =
      quotes & ~((quotes << 1) | state.afterQuote) & ((separators << 1) | state.afterSeparator);
  unsigned from = EndOfCellFromLastBlock(quotes, state);
  if (from == 64) return quotes;
  std::uint64_t quoting = quotes & Below(from);
  for (std::uint64_t opens = cellStartQuotes & ~Below(from); opens != 0; opens &= ~Below(from)) {
    const unsigned open = Lowest(opens);
    from = open + 1;
    if ((emptyQuotes >> open) & 1) continue;
    const unsigned lineEnd = LowestOr64(lineEnds & ~Below(open));
    const std::uint64_t after = ((quotes & Below(lineEnd)) >> open) & ~std::uint64_t{1};
    const std::uint64_t runStarts = after & ~(after << 1);
    const std::uint64_t pastEvenStartRuns = ((runStarts & kEvenBits) + after) & ~after;
    const std::uint64_t pastOddStartRuns = ((runStarts & ~kEvenBits) + after) & ~after;
    // Only a run that ends before the last byte of the block is known to end there.
    const std::uint64_t pastOddRuns =
        ((pastEvenStartRuns & ~kEvenBits) | (pastOddStartRuns & kEvenBits)) & Below(64 - open);
    unsigned close;
    if (pastOddRuns != 0) {
      close = open + Lowest(pastOddRuns) - 1;
    } else if (lineEnd < 64) {
      if (after == 0 || Highest(after) <= 2) continue;  // no valid closing quote: a plain cell
      close = open + Highest(after) - 1;                // the first quote of the last pair
    } else {
      return quoting | (quotes & ~Below(open));  // open at the block end
    }
    quoting |= quotes & Below(close + 1) & ~Below(open);
    from = close + 1;
  }
  return quoting;
}

// The quoting quotes of a block with stray quotes or a quoted cell open at a line end, from
// its runs of quotes where the processor compacts bits fast, else from its cells one by one.
template <class Bits = BitCompaction>
[[gnu::always_inline]] inline std::uint64_t SettleQuoting(std::uint64_t quotes, std::uint64_t separators,
                                                         std::uint64_t lineEnds, const BlockStart& state) {
  if constexpr (Bits::kAvailable) {
    if (Bits::Fast()) return SettleQuotingByRuns<Bits>(quotes, separators, lineEnds, state);
  }
  return SettleQuotingByWalk(quotes, separators, lineEnds, state);
}

[[gnu::always_inline]] inline Block ClassifyBlock(State& state) {
  const std::size_t offset = state.block * kBlockSize;
  const Bytes bytes = state.next;
  state.next = BytesOfBlock(state, state.block + 1);
  std::uint64_t removed = state.removed;
  state.removed = 0;
  if (state.removeAt != State::kNowhere && state.removeAt - offset < 2 * kBlockSize) {
    const std::size_t at = state.removeAt - offset;
    const std::uint64_t bit = Bit(static_cast<unsigned>(at % kBlockSize));
    removed |= at < kBlockSize ? bit : 0;
    state.removedAfter |= at < kBlockSize ? 0 : bit;
    state.removeAt = State::kNowhere;
  }
  const std::uint64_t textEnd = TextEndIn(state, offset);
  const std::uint64_t inText = textEnd - 1;  // all of the block when the text goes on
  const std::uint64_t separators = bytes.commas | bytes.breaks | bytes.lineFeeds;
  const std::uint64_t lineEnds = bytes.lineFeeds | textEnd;

  std::uint64_t quoting;
  std::uint64_t parity;
  std::uint64_t outsideSeparators;
  std::uint64_t afterSeparators;
  std::uint64_t opens;
  for (;;) {
    quoting = bytes.quotes & ~removed;
    if ((quoting | state.inside) == 0) {  // no quotes, outside any quoted cell: the separators decide
      parity = 0;
      outsideSeparators = separators;
      afterSeparators = (separators << 1) | state.afterSeparator;
      opens = 0;
      break;
    }
    parity = PrefixXor(quoting) ^ state.inside;
    if ((((quoting & ~((quoting << 1) | state.afterQuote) & parity) &
          ~(((separators & ~parity) << 1) | state.afterSeparator)) |
         (lineEnds & parity)) != 0) {
      // stray quotes or a cell open at a line end
      quoting = SettleQuoting(quoting, separators, lineEnds, BlockStart(state));
      parity = PrefixXor(quoting) ^ state.inside;
    }
    outsideSeparators = separators & ~parity;
    afterSeparators = (outsideSeparators << 1) | state.afterSeparator;
    const std::uint64_t outsideRuns = quoting & ~((quoting << 1) | state.afterQuote) & parity;  // parity 0 before
    const std::uint64_t nextQuotes = state.next.quotes & ~state.removedAfter;
    const std::uint64_t emptyQuotes = outsideRuns & EmptyQuotesAt(quoting, nextQuotes);
    quoting &= ~(emptyQuotes | (emptyQuotes << 1));
    parity ^= emptyQuotes;
    opens = outsideRuns & ~emptyQuotes;
    // A cell opened here and open at the block end mostly closes early in the next block:
    // told without a branch, so that only the others take one.
    const std::uint64_t openAtBlockEnd = (parity >> 63) | ((quoting >> 63) & nextQuotes & 1);
    const bool closesInNextBlock = OpenCellInNextBlock(nextQuotes, state.next.lineFeeds, parity).ClosesFirst();
    const std::uint64_t openedHere = static_cast<std::uint64_t>(opens != 0);
    if ((openAtBlockEnd & openedHere & static_cast<std::uint64_t>(!closesInNextBlock)) == 0) break;
    const State snapshot = state;  // the state itself stays in registers
    const Settlement settlement = SettleOpenCell(snapshot, offset, offset + Highest(opens), quoting, parity);
    if (!TakeOutOfQuoting(state, removed, offset, settlement.from, settlement.to)) break;
  }

  const std::uint64_t nextQuotes = state.next.quotes & ~state.removedAfter;
  const std::uint64_t nextParity = (parity >> 1) | (((parity >> 63) ^ (nextQuotes & 1)) << 63);
  const std::uint64_t closes = quoting & ~parity & ~nextParity;
  const std::uint64_t outsideText = inText & ~separators & ~parity & ~quoting;
  const std::uint64_t plainStarts = outsideText & (afterSeparators | (closes << 1) | state.afterClose);
  const std::uint64_t quotedStarts = (opens << 1) | state.afterOpen;
  const std::uint64_t emptyCells = outsideSeparators & ~bytes.lineFeeds & ~(bytes.commas & ~afterSeparators);

  Block block;
  block.starts = plainStarts | quotedStarts | emptyCells;
  block.bounds = outsideSeparators | closes | textEnd;
  block.lineFeeds = bytes.lineFeeds;
  block.quotedStarts = quotedStarts;

  state.inside = parity >> 63 ? ~std::uint64_t{0} : 0;
  state.afterSeparator = outsideSeparators >> 63;
  state.afterQuote = quoting >> 63;
  state.afterClose = closes >> 63;
  state.afterOpen = opens >> 63;
  state.removed = state.removedAfter;
  state.removedAfter = 0;
  ++state.block;
  return block;
}
