// The listing of the cells of classified CSV blocks, included once per instruction set into
// its namespace of OrinCsvBlockClassifier.cpp, after OrinCsvBlockKernel.inl, once that
// namespace also defines
//   unsigned TrailingZeros(std::uint64_t bits)   the zero bits below the lowest one; 64 for none
//   unsigned PopCount(std::uint64_t bits)        the one bits
//
// A cell's length is the distance from its start to the next bound, over its block and the
// next one. The cells of a block are written eight at a time with no branch per cell: past
// the last cell the writes are left over, and the next block's cells overwrite them. Only a
// cell longer than the next block takes a scan of its own; it can only be the last cell of
// its block, since no other cell starts before it ends.

using Cell = OrinCsvBlockClassifier::Cell;

// The length of a cell running past the next block: a quoted one closes where the scalar
// search says (within its line), a plain one at the next separator.
[[gnu::noinline]] inline std::size_t LongCellLength(const State& state, std::size_t start, bool quoted) {
  const char* cell = state.text + start;
  const char* end = state.text + state.size;
  if (!quoted) {
    const char* position = cell;
    while (position < end && *position != ',' && *position != '\r' && *position != '\n') ++position;
    return static_cast<std::size_t>(position - cell);
  }
  const void* lineFeed = state.splitLines ? std::memchr(cell, '\n', static_cast<std::size_t>(end - cell)) : nullptr;
  const char* close = OrinCsvScanner::FindClosingQuote(cell - 1, lineFeed ? static_cast<const char*>(lineFeed) : end);
  return static_cast<std::size_t>(close - cell);
}

// Writes the cells of `block` (the block at `offset`, on line `line` at its start) from
// `cells` on; returns how many.
[[gnu::always_inline]] inline std::size_t ListBlockCells(const State& state, const Block& block, std::uint64_t nextBounds,
                                                         std::size_t offset, std::size_t line, Cell* cells) {
  constexpr std::uint64_t kLastByte = std::uint64_t{1} << 63;
  const std::size_t count = PopCount(block.starts);
  std::uint64_t starts = block.starts;
  std::size_t written = 0;
  do {
    for (std::size_t i = 0; i < 8; ++i) {
      const unsigned at = Lowest(starts | kLastByte);
      starts &= starts - 1;
      // The bounds from this byte on, over this block and the next ((x << 1) << (63 - at)
      // is x << (64 - at), and nothing when at is 0).
      const std::uint64_t following = (block.bounds >> at) | ((nextBounds << 1) << (63 - at));
      cells[written + i] = Cell{offset + at, TrailingZeros(following), line + PopCount(block.lineFeeds & Below(at))};
    }
    written += 8;
  } while (written < count);
  if (count != 0 && cells[count - 1].length == kBlockSize) {
    Cell& last = cells[count - 1];
    last.length = LongCellLength(state, last.start, ((block.quotedStarts >> (last.start - offset)) & 1) != 0);
  }
  return count;
}

inline std::size_t ListCells(State& shared, Cell* cells) {
  State state = shared;  // a copy the compiler may keep in registers (cells could alias the shared one)
  const std::size_t blockCount = OrinCsvBlockClassifier::BlockCount(state.size);
  if (!state.started) {
    state.next = BytesOfBlock(state, 0);
    state.started = true;
    state.listing = ClassifyBlock(state);
  }
  std::size_t count = 0;
  for (std::size_t i = 0; i < OrinCsvBlockClassifier::kBlocksPerList && state.listed < blockCount; ++i) {
    const Block next = state.block < blockCount ? ClassifyBlock(state) : Block{};
    count += ListBlockCells(state, state.listing, next.bounds, state.listed * kBlockSize, state.line, cells + count);
    state.line += PopCount(state.listing.lineFeeds);
    state.listing = next;
    ++state.listed;
  }
  shared = state;
  return count;
}
