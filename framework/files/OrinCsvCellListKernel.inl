// The listing of the cells of classified CSV blocks, included once per instruction set into
// its namespace of OrinCsvBlockClassifier.cpp, after OrinCsvBlockKernel.inl, once that
// namespace also defines
//   std::uint64_t TrailingZeros(std::uint64_t bits)   the zero bits below the lowest one; 64 for none
//   std::uint64_t PopCount(std::uint64_t bits)        the one bits
//
// A cell's length is the distance from its start to the next bound, over its block and the
// next one. The cells of a block are written several at a time with no branch per cell: past
// the last cell the writes are left over, and the next block's cells overwrite them. Only a
// cell longer than the next block takes a scan of its own; it can only be the last cell of
// its block, since no other cell starts before it ends.

using CellList = OrinCsvBlockClassifier::CellList;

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

// The last cell of a block (cell `last` of the list), when it has no bound in the 64 bytes
// from its start, gets the length of a long cell instead of what the masks gave it.
[[gnu::always_inline]] inline void SettleLongCell(const State& state, const Block& block, std::uint64_t nextBounds,
                                                  std::size_t offset, std::size_t last, CellList& cells) {
  if (block.starts == 0) return;
  const unsigned at = Highest(block.starts);
  if ((block.bounds >> at) != 0 || (nextBounds & Below(at)) != 0) return;
  cells.length[last] = LongCellLength(state, offset + at, ((block.quotedStarts >> at) & 1) != 0);
}

// Writes the cells of `block` (the block at `offset`, on line `line` at its start) from
// cell `first` on, eight at a time; returns how many.
[[gnu::always_inline]] inline std::size_t ListBlockCellsOneByOne(const State& state, const Block& block, std::uint64_t nextBounds,
                                                                 std::size_t offset, std::size_t line, CellList& cells,
                                                                 std::size_t first) {
  constexpr std::uint64_t kLastByte = std::uint64_t{1} << 63;
  const std::size_t count = PopCount(block.starts);
  std::uint64_t starts = block.starts;
  const std::uint64_t nextBoundsAfterFirst = nextBounds << 1;
  std::size_t written = first;
  do {
    for (std::size_t i = 0; i < 8; ++i, ++written) {
      const std::uint64_t at = TrailingZeros(starts | kLastByte);
      starts &= starts - 1;
      // The bounds from this byte on, over this block and the next ((x << 1) << (63 - at)
      // is x << (64 - at), and nothing when at is 0; 63 - at is ~at in six bits).
      const std::uint64_t following = (block.bounds >> at) | (nextBoundsAfterFirst << (~at & 63));
      cells.start[written] = offset + at;
      cells.length[written] = TrailingZeros(following);
      cells.line[written] = line + PopCount(block.lineFeeds & Below(static_cast<unsigned>(at)));
    }
  } while (written < first + count);
  SettleLongCell(state, block, nextBounds, offset, first + count - 1, cells);
  return count;
}

// Lists the cells of the next batch of blocks with `ListBlock`. The blocks are classified
// first and listed after, each in a loop of its own, so that neither loop has to keep the
// other's values in registers; a block is listed once the block after it is classified.
template <auto ListBlock>
inline std::size_t ListCellsWith(State& shared, CellList& cells) {
  constexpr std::size_t kBatch = OrinCsvBlockClassifier::kBlocksPerList;
  State state = shared;  // a copy the compiler may keep in registers (cells could alias the shared one)
  const std::size_t blockCount = OrinCsvBlockClassifier::BlockCount(state.size);
  if (!state.started) {
    state.next = BytesOfBlock(state, 0);
    state.started = true;
    state.listing = ClassifyBlock(state);
  }
  const std::size_t listing = std::min(kBatch, blockCount - state.listed);
  Block blocks[kBatch + 1];
  blocks[0] = state.listing;
  std::size_t classified = 1;
  for (; classified <= listing && state.block < blockCount; ++classified) blocks[classified] = ClassifyBlock(state);
  if (classified <= listing) blocks[classified] = Block{};  // past the last block
  shared = state;

  std::size_t count = 0;
  std::size_t line = shared.line;
  const std::size_t offset = shared.listed * kBlockSize;
  for (std::size_t i = 0; i < listing; ++i) {
    count += ListBlock(shared, blocks[i], blocks[i + 1].bounds, offset + i * kBlockSize, line, cells, count);
    line += PopCount(blocks[i].lineFeeds);
  }
  shared.line = line;
  shared.listed += listing;
  shared.listing = blocks[listing];
  return count;
}
