#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// The first stage of the CSV scanner: classifies a text in blocks of 64 bytes into masks of
// where its cells start, where they are bounded and where its lines end (bit i of a mask is
// byte i of the block), with every rule of the cell pattern applied: quoted cells, doubled
// quotes, quotes inside plain cells, empty quotes, and a quoted cell left open at the end of
// its line; then lists the cells those masks give, each with its line. The cells come in
// order, the cells of a batch of blocks per call; the state between blocks is carried here.
// The classification is built for the processor it runs on, chosen once: AVX-512 (with its
// byte compress and bit counts in lanes) where the processor has it, else AVX2 with
// carry-less multiply, else SSE2, else portable code; in the browser build, wasm128 where
// the build has it (chosen when building: -msimd128), else portable code.
class OrinCsvBlockClassifier {
 public:
  static constexpr std::size_t kBlockSize = 64;

  // Left uninitialised until classified: a scan keeps a batch of them on its stack.
  struct Block {
    std::uint64_t starts;        // the first byte of a cell (a separator: the empty cell at it)
    std::uint64_t bounds;        // the byte just past a cell: a separator, a closing quote, the text end
    std::uint64_t lineFeeds;     // line ends (only when splitting lines)
    std::uint64_t quotedStarts;  // the starts of quoted cells (just past the opening quote)
  };

  // The blocks whose cells one call lists, and the cells it may write: a block has at most
  // 64 cells, and they are written up to sixteen at a time.
  static constexpr std::size_t kBlocksPerList = 16;
  static constexpr std::size_t kCellCapacity = kBlocksPerList * kBlockSize + 16;

  // Cells side by side: cell i starts at start[i] of the text, is length[i] long and lies on
  // line line[i] (counted from 0; always 0 when not splitting lines).
  struct CellList {
    std::size_t start[kCellCapacity];
    std::size_t length[kCellCapacity];
    std::size_t line[kCellCapacity];
  };

  enum class Kernel { kPortable, kSse2, kAvx2, kAvx512, kWasmSimd128 };

  // Splitting lines, a line feed ends the line and any quoted cell open on it, and makes no
  // cell; otherwise it separates cells as a carriage return does.
  OrinCsvBlockClassifier(std::string_view text, bool splitLines);

  // Lists the cells of the next blocks into `cells`; returns how many. A batch of blocks
  // inside one long cell lists none, so the end is told by Done().
  std::size_t ListCells(CellList& cells);
  bool Done() const { return state.listed == BlockCount(state.size); }
  // The lines listed so far: one more than the line feeds (the whole text once Done()).
  std::size_t Lines() const { return state.line + 1; }

  // A text has size / 64 + 1 blocks: the last one holds the end of the text.
  static std::size_t BlockCount(std::size_t size) { return size / kBlockSize + 1; }

  // The kernel in use, the kernels this processor has, and a way to choose another one
  // (false if the processor lacks it), so that tests and benchmarks can run each of them.
  static Kernel ActiveKernel();
  static std::vector<Kernel> SupportedKernels();
  static bool UseKernel(Kernel kernel);
  static const char* KernelName(Kernel kernel);

  // Raw masks of one block as the kernels classify the bytes.
  struct Bytes {
    std::uint64_t commas = 0;
    std::uint64_t breaks = 0;  // carriage returns, and line feeds when not splitting lines
    std::uint64_t lineFeeds = 0;
    std::uint64_t quotes = 0;
  };

  // What one block hands the next, and where the classification stands.
  struct State {
    const char* text = nullptr;
    std::size_t size = 0;
    bool splitLines = true;
    bool started = false;
    std::size_t block = 0;               // the next block to classify
    Bytes next;                          // its bytes' masks
    std::uint64_t inside = 0;            // all ones when the block starts inside a quoted cell
    std::uint64_t afterSeparator = 1;    // the byte before the block is a separator or the text start
    std::uint64_t afterQuote = 0;        // ... a quote that takes part in quoting
    std::uint64_t afterClose = 0;        // ... a closing quote
    std::uint64_t afterOpen = 0;         // ... an opening quote
    std::uint64_t removed = 0;           // quotes of the next block known to be plain text
    std::uint64_t removedAfter = 0;      // the same for the block after it
    std::size_t removeAt = kNowhere;     // one such quote further on
    Block listing{};                     // the block whose cells are listed next (once the block after it is classified)
    std::size_t listed = 0;              // blocks whose cells are listed
    std::size_t line = 0;                // the line the next block starts on
    static constexpr std::size_t kNowhere = ~std::size_t{0};
  };

 private:
  State state;
};
