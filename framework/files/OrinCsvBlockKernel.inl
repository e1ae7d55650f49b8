// The classification of CSV blocks, included once per instruction set into its own namespace
// of OrinCsvBlockClassifier.cpp (after <cstring>), after that namespace defines
//   Bytes BytesOf64(const char* at, bool splitLines)  the masks of the 64 bytes at `at`
//   std::uint64_t PrefixXor(std::uint64_t bits)       bit i: the parity of bits 0 to i
// so that everything here is compiled for that instruction set. No headers are included here.
//
// The quoting rules, with the bytes as bits. A quote that takes part in quoting is a quoting
// quote; the others are plain text. Taking every quote as quoting, the parity of the quotes up
// to a byte (P) tells whether it is inside a quoted cell, as in the usual CSV dialects. Where
// this dialect differs, quotes are taken out of quoting, in order, until none differs:
//  - a run of quotes outside a quoted cell that does not start a cell lies in a plain cell;
//  - a quoted cell still open at the end of its line is no quoted cell: its last quote is
//    plain text when that leaves a valid cell (the cell then closes at the quote before it),
//    otherwise the quotes that opened it are (the cell is plain);
//  - two quotes that start a cell and are not followed by a third make a plain cell.
// Only a quoted cell still open at the end of a block needs the bytes after it: the next
// block's masks tell whether it closes before its line ends, or else a scan of the text does.

using Block = OrinCsvBlockClassifier::Block;
using Bytes = OrinCsvBlockClassifier::Bytes;
using State = OrinCsvBlockClassifier::State;

constexpr std::size_t kBlockSize = OrinCsvBlockClassifier::kBlockSize;

inline std::uint64_t Bit(unsigned at) { return std::uint64_t{1} << at; }
inline std::uint64_t Below(unsigned at) { return at >= 64 ? ~std::uint64_t{0} : Bit(at) - 1; }
inline unsigned Lowest(std::uint64_t bits) { return static_cast<unsigned>(__builtin_ctzll(bits)); }
inline unsigned Highest(std::uint64_t bits) { return 63u - static_cast<unsigned>(__builtin_clzll(bits)); }
inline unsigned LowestOr64(std::uint64_t bits) { return bits ? Lowest(bits) : 64u; }

// The masks of block `block`, read without touching anything outside the text: the block
// that holds the end of the text is copied into zeros (a zero byte matches nothing).
inline Bytes BytesOfBlock(const State& state, std::size_t block) {
  const std::size_t offset = block * kBlockSize;
  if (offset + kBlockSize <= state.size) return BytesOf64(state.text + offset, state.splitLines);
  char padded[kBlockSize] = {};
  if (offset < state.size) std::memcpy(padded, state.text + offset, state.size - offset);
  return BytesOf64(padded, state.splitLines);
}

// The bit of the end of the text in the block at `offset`, if it is in that block.
inline std::uint64_t TextEndIn(const State& state, std::size_t offset) {
  return state.size >= offset && state.size - offset < kBlockSize ? Bit(static_cast<unsigned>(state.size - offset)) : 0;
}

// Takes the quotes at [from, to) (text positions, from the block at `offset` on) out of
// quoting; returns whether any was still in it.
[[gnu::always_inline]] inline bool TakeOutOfQuoting(State& state, std::uint64_t& removed, std::size_t offset, std::size_t from,
                             std::size_t to) {
  bool changed = false;
  for (std::size_t at = from; at < to; ++at) {
    const std::size_t block = (at - offset) / kBlockSize;
    const std::uint64_t bit = Bit(static_cast<unsigned>((at - offset) % kBlockSize));
    std::uint64_t& mask = block == 0 ? removed : state.removedAfter;
    if (block <= 1) {
      changed |= (mask & bit) == 0;
      mask |= bit;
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

// The quoted cell opened at text position `open`, still open at the end of its block (the
// block at `offset`, whose quoting quotes are `quoting` and parity `parity`): takes out of
// quoting what the end of its line decides, and returns whether that changed anything.
[[gnu::always_inline]] inline bool SettleOpenCell(State& state, std::uint64_t& removed, std::size_t offset,
                                                  std::size_t open, std::uint64_t quoting, std::uint64_t parity) {
  const std::uint64_t nextQuotes = state.next.quotes & ~state.removedAfter;
  const std::uint64_t nextParity = PrefixXor(nextQuotes) ^ (parity >> 63 ? ~std::uint64_t{0} : 0);
  const std::uint64_t nextLineEnds = state.next.lineFeeds | TextEndIn(state, offset + kBlockSize);
  const std::uint64_t closedAt = ~nextQuotes & ~nextParity;  // a byte outside: the cell closed before it
  const std::uint64_t openAtLineEnd = nextLineEnds & nextParity;
  if (closedAt == 0 && openAtLineEnd == 0) {  // the cell runs through the next block
    const Settlement settlement = SettleByScanning(state.text, state.size, state.splitLines, open);
    return TakeOutOfQuoting(state, removed, offset, settlement.from, settlement.to);
  }
  const unsigned lineEnd = LowestOr64(openAtLineEnd);
  if (LowestOr64(closedAt) < lineEnd) return false;
  const std::uint64_t quotesBefore = nextQuotes & Below(lineEnd);
  const std::size_t lastQuote = quotesBefore ? offset + kBlockSize + Highest(quotesBefore) : offset + Highest(quoting);
  if (lastQuote > open + 2) return TakeOutOfQuoting(state, removed, offset, lastQuote, lastQuote + 1);
  return TakeOutOfQuoting(state, removed, offset, open, lastQuote + 1);
}

// The quotes of `quoting` that take no part in quoting, walking its runs in order: outside a
// quoted cell, a run that does not follow a separator is plain text, one that does opens a
// cell when its length is odd (an even one closes where it ends, or is plain); inside, a run
// of odd length closes the cell; a cell still open at a line end gives up its last quote, or
// the quotes that opened it (see above). `afterSeparators`: the bytes that follow a separator;
// `inside`: 1 when the block starts inside a quoted cell (one that closes before its line ends).
inline std::uint64_t PlainQuotes(std::uint64_t quoting, std::uint64_t afterQuote, std::uint64_t afterSeparators,
                                 std::uint64_t lineEnds, std::uint64_t inside) {
  std::uint64_t plain = 0;
  unsigned walked = 0;      // the bytes before it are walked
  unsigned open = 64;       // where the open quoted cell opened in this block
  unsigned lastQuote = 0;   // the last quote walked
  auto settleAtLineEnd = [&](unsigned upTo) {
    if (inside == 0 || open == 64 || (lineEnds & Below(upTo) & ~Below(walked)) == 0) return;
    plain |= lastQuote > open + 2 ? Bit(lastQuote) : Below(lastQuote + 1) & ~Below(open);
    inside = 0;
  };
  if ((afterQuote & quoting & 1) != 0) {  // a run from the last block
    walked = ~quoting == 0 ? 64 : Lowest(~quoting);
    inside ^= walked & 1;
  }
  for (std::uint64_t runStarts = quoting & ~((quoting << 1) | afterQuote); runStarts != 0; runStarts &= runStarts - 1) {
    const unsigned start = Lowest(runStarts);
    settleAtLineEnd(start);
    const std::uint64_t fromStart = quoting >> start;
    const unsigned length = ~fromStart == 0 ? 64 - start : Lowest(~fromStart);
    const std::uint64_t odd = length & 1;
    const std::uint64_t followsSeparator = (afterSeparators >> start) & 1;
    const bool stray = (inside | followsSeparator) == 0;
    plain |= stray ? Below(length) << start : 0;
    open = inside == 0 && followsSeparator != 0 ? start : open;
    inside = followsSeparator ? inside ^ odd : inside & ~odd;
    walked = start + length;
    lastQuote = walked - 1;
  }
  settleAtLineEnd(64);
  return plain;
}

[[gnu::always_inline]] inline Block ClassifyBlock(State& state) {
  const std::size_t offset = state.block * kBlockSize;
  const Bytes bytes = state.next;
  state.next = BytesOfBlock(state, state.block + 1);
  std::uint64_t removed = state.removed;
  state.removed = 0;
  if (state.removeAt != State::kNowhere && state.removeAt - offset < 2 * kBlockSize) {
    const std::size_t at = state.removeAt - offset;
    (at < kBlockSize ? removed : state.removedAfter) |= Bit(static_cast<unsigned>(at % kBlockSize));
    state.removeAt = State::kNowhere;
  }
  const std::uint64_t textEnd = TextEndIn(state, offset);
  const std::uint64_t inText = offset + kBlockSize <= state.size ? ~std::uint64_t{0} : textEnd - 1;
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
    std::uint64_t outsideRuns;
    for (;;) {
      parity = PrefixXor(quoting) ^ state.inside;
      outsideSeparators = separators & ~parity;
      afterSeparators = (outsideSeparators << 1) | state.afterSeparator;
      outsideRuns = quoting & ~((quoting << 1) | state.afterQuote) & parity;  // parity 0 before the run
      const std::uint64_t strayRuns = outsideRuns & ~afterSeparators;
      const std::uint64_t openAtLineEnd = lineEnds & parity;
      if ((strayRuns | openAtLineEnd) == 0) break;
      const unsigned stray = LowestOr64(strayRuns);
      const unsigned lineEnd = LowestOr64(openAtLineEnd);
      const std::uint64_t plain =
          PlainQuotes(quoting, state.afterQuote, (separators << 1) | state.afterSeparator, lineEnds, state.inside & 1);
      // The walk settles the whole block; should it find nothing, the first stray run or open
      // cell is settled alone (everything before it is right), and the loop stops if even
      // that changes nothing.
      const std::uint64_t before = quoting;
      if (plain != 0) {
        quoting &= ~plain;
      } else if (stray < lineEnd) {
        quoting &= ~(Below(LowestOr64(~quoting & ~Below(stray))) & ~Below(stray));
      } else {
        const std::uint64_t opensBefore = outsideRuns & Below(lineEnd);
        const unsigned open = opensBefore ? Highest(opensBefore) : 0;
        const unsigned lastQuote = Highest((quoting & Below(lineEnd)) | Bit(open));
        quoting &= lastQuote > open + 2 ? ~Bit(lastQuote) : ~(Below(lastQuote + 1) & ~Below(open));
      }
      if (quoting == before) break;
    }
    const std::uint64_t nextQuotes = state.next.quotes & ~state.removedAfter;
    const std::uint64_t second = (quoting >> 1) | (nextQuotes << 63);
    const std::uint64_t third = (quoting >> 2) | (nextQuotes << 62);
    const std::uint64_t emptyQuotes = outsideRuns & second & ~third;
    quoting &= ~(emptyQuotes | (emptyQuotes << 1));
    parity ^= emptyQuotes;
    opens = outsideRuns & ~emptyQuotes;
    const bool openAtBlockEnd = (parity >> 63) != 0 || ((quoting >> 63) & nextQuotes & 1) != 0;
    if (!openAtBlockEnd || opens == 0 ||
        !SettleOpenCell(state, removed, offset, offset + Highest(opens), quoting, parity)) {
      break;
    }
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

inline std::size_t ClassifyBlocks(State& shared, Block* blocks, std::size_t count) {
  State state = shared;  // a copy the compiler may keep in registers (blocks could alias the shared one)
  const std::size_t blockCount = state.size / kBlockSize + 1;
  if (!state.started) {
    state.next = BytesOfBlock(state, 0);
    state.started = true;
  }
  std::size_t classified = 0;
  while (classified < count && state.block < blockCount) blocks[classified++] = ClassifyBlock(state);
  shared = state;
  return classified;
}
