// The CSV cell scanner against the cell pattern run by PCRE2 with JIT, on the same
// generated lines (commas, quotes, doubled quotes, CR, the escape backslash + n, spaces
// and multi-byte text). Bytes per second are of line text scanned.

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "framework/files/OrinCsvData.h"
#include "framework/files/OrinCsvScanner.h"
#include "tests/framework/files/CsvLineGenerator.h"
#include "tests/framework/files/CsvPatternReference.h"

namespace {

struct Corpus {
  std::string text;
  std::vector<std::string_view> lines;
};

const Corpus& TheCorpus() {
  static const Corpus corpus = [] {
    Corpus made;
    made.text = CsvLineGenerator(424242).Text(50000);
    std::string_view rest = made.text;
    for (std::size_t end; (end = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(end + 1)) {
      made.lines.push_back(rest.substr(0, end));
    }
    return made;
  }();
  return corpus;
}

void BM_ScannerCells(benchmark::State& state) {
  const Corpus& corpus = TheCorpus();
  for (auto _ : state) {
    std::size_t cells = 0;
    for (std::string_view line : corpus.lines) {
      OrinCsvScanner::ForEachCell(line, [&cells](std::string_view) { ++cells; });
    }
    benchmark::DoNotOptimize(cells);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * corpus.text.size()));
}
BENCHMARK(BM_ScannerCells)->Unit(benchmark::kMillisecond);

void BM_Pcre2JitCells(benchmark::State& state) {
  const Corpus& corpus = TheCorpus();
  CsvPatternReference reference(true);
  for (auto _ : state) {
    std::size_t cells = 0;
    for (std::string_view line : corpus.lines) {
      reference.ForEachCell(line, [&cells](std::string_view) { ++cells; });
    }
    benchmark::DoNotOptimize(cells);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * corpus.text.size()));
}
BENCHMARK(BM_Pcre2JitCells)->Unit(benchmark::kMillisecond);

// The whole reader: split into lines, scan, clean every cell up into its own string.
void BM_OrinCsvData(benchmark::State& state) {
  const Corpus& corpus = TheCorpus();
  for (auto _ : state) {
    OrinCsvData csv(corpus.text);
    benchmark::DoNotOptimize(csv.CsvLines().data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * corpus.text.size()));
}
BENCHMARK(BM_OrinCsvData)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
