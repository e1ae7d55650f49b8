// The CSV scanner's benchmark of bench/framework/files (CsvScannerBench.cpp) built for the
// browser, without Google Benchmark: the same generated corpora (0: the differential test's
// mix, 1: lines shaped like data files), one whole-text pass as OrinCsvData makes it, timed
// for each kernel the build has, best of seven runs of a second's worth of passes. Runs under
// node (node csv-scanner-web.js) or in a page; one line a kernel and corpus.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

#include "framework/files/OrinCsvBlockClassifier.h"
#include "framework/files/OrinCsvScanner.h"
#include "tests/framework/files/CsvLineGenerator.h"

namespace {

using Clock = std::chrono::steady_clock;

// Cells, their total length, the sum of their offsets and of their line numbers, as the
// native benchmark tallies them, so that no kernel can skip working them out.
struct CellTally {
  std::size_t cells = 0;
  std::size_t bytes = 0;
  std::size_t offsets = 0;
  std::size_t lines = 0;
};

CellTally Pass(const std::string& text) {
  CellTally tally;
  OrinCsvScanner::ForEachLineCell(text, [&](std::size_t line, std::string_view cell) {
    ++tally.cells;
    tally.bytes += cell.size();
    tally.offsets += static_cast<std::size_t>(cell.data() - text.data());
    tally.lines += line;
  });
  return tally;
}

// Megabytes of text a second, the best of seven runs.
double BestMegabytesPerSecond(const std::string& text, CellTally& tally) {
  double best = 0.0;
  for (int run = 0; run < 7; ++run) {
    int passes = 0;
    const Clock::time_point started = Clock::now();
    double seconds = 0.0;
    do {
      tally = Pass(text);
      ++passes;
      seconds = std::chrono::duration<double>(Clock::now() - started).count();
    } while (seconds < 1.0 / 7);
    best = std::max(best, static_cast<double>(text.size()) * passes / seconds / 1e6);
  }
  return best;
}

}  // namespace

int main() {
  const std::string corpora[] = {CsvLineGenerator(424242).Text(50000, false), CsvLineGenerator(424242).Text(50000, true)};
  for (int corpus = 0; corpus < 2; ++corpus) {
    for (OrinCsvBlockClassifier::Kernel kernel : OrinCsvBlockClassifier::SupportedKernels()) {
      OrinCsvBlockClassifier::UseKernel(kernel);
      CellTally tally;
      const double rate = BestMegabytesPerSecond(corpora[corpus], tally);
      std::printf("csv scanner wasm, corpus %d (%zu bytes), %s: %.1f MB/s (%zu cells, %zu lines summed)\n", corpus,
                  corpora[corpus].size(), OrinCsvBlockClassifier::KernelName(kernel), rate, tally.cells, tally.lines);
    }
  }
  return 0;
}
