// The CSV cell scanner against the cell pattern run by PCRE2 with JIT, on the same
// generated lines: argument 0 is the differential test's mix (commas, quotes, doubled
// quotes, CR, the escape backslash + n, spaces and multi-byte text in short random
// pieces), argument 1 lines shaped like the framework's data files. Bytes per second are
// of line text scanned. Both sides hand every cell to the same tally, which reads its line,
// its position and its length, so neither can skip working them out.

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "framework/files/OrinCsvData.h"
#include "framework/files/OrinCsvScanner.h"
#include "tests/framework/files/CsvLineGenerator.h"
#include "tests/framework/files/CsvPatternReference.h"

namespace {

// Cells, their total length, the sum of their offsets in the text and of their line numbers.
struct CellTally {
  std::size_t cells = 0;
  std::size_t bytes = 0;
  std::size_t offsets = 0;
  std::size_t lines = 0;

  void Add(const std::string& text, std::size_t line, std::string_view cell) {
    ++cells;
    bytes += cell.size();
    offsets += static_cast<std::size_t>(cell.data() - text.data());
    lines += line;
  }
};

struct Corpus {
  std::string text;
  std::vector<std::string_view> lines;
};

Corpus MakeCorpus(bool dataLines) {
  Corpus made;
  made.text = CsvLineGenerator(424242).Text(50000, dataLines);
  std::string_view rest = made.text;
  for (std::size_t end; (end = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(end + 1)) {
    made.lines.push_back(rest.substr(0, end));
  }
  return made;
}

// Corpus 0: the edge-case mix of the differential test; 1: lines shaped like data files.
const Corpus& TheCorpus(std::int64_t which) {
  static const Corpus mixed = MakeCorpus(false);
  static const Corpus data = MakeCorpus(true);
  return which == 0 ? mixed : data;
}

// The scanner as OrinCsvData uses it: one pass over the whole text, lines and cells
// together (the pattern engine below is handed the lines already split).
void BM_ScannerCells(benchmark::State& state) {
  const Corpus& corpus = TheCorpus(state.range(0));
  for (auto _ : state) {
    CellTally tally;
    OrinCsvScanner::ForEachLineCell(corpus.text,
                                    [&](std::size_t line, std::string_view cell) { tally.Add(corpus.text, line, cell); });
    benchmark::DoNotOptimize(tally);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * corpus.text.size()));
}
BENCHMARK(BM_ScannerCells)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The scanner called once per line, as on the lines of a single-line reader.
void BM_ScannerCellsLineByLine(benchmark::State& state) {
  const Corpus& corpus = TheCorpus(state.range(0));
  for (auto _ : state) {
    CellTally tally;
    for (std::size_t line = 0; line < corpus.lines.size(); ++line) {
      OrinCsvScanner::ForEachCell(corpus.lines[line], [&](std::string_view cell) { tally.Add(corpus.text, line, cell); });
    }
    benchmark::DoNotOptimize(tally);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * corpus.text.size()));
}
BENCHMARK(BM_ScannerCellsLineByLine)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void Pcre2Cells(benchmark::State& state, bool jitFastPath) {
  const Corpus& corpus = TheCorpus(state.range(0));
  CsvPatternReference reference(true, jitFastPath);
  for (auto _ : state) {
    CellTally tally;
    for (std::size_t line = 0; line < corpus.lines.size(); ++line) {
      reference.ForEachCell(corpus.lines[line], [&](std::string_view cell) { tally.Add(corpus.text, line, cell); });
    }
    benchmark::DoNotOptimize(tally);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * corpus.text.size()));
}
// pcre2_match with the JIT code, checking each line's UTF-8 once.
void BM_Pcre2JitCells(benchmark::State& state) { Pcre2Cells(state, false); }
BENCHMARK(BM_Pcre2JitCells)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// pcre2_jit_match: the JIT code called directly, with no checks (the fastest PCRE2 path).
void BM_Pcre2JitFastPathCells(benchmark::State& state) { Pcre2Cells(state, true); }
BENCHMARK(BM_Pcre2JitFastPathCells)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The whole reader: split into lines, scan, clean every cell up into its own string.
void BM_OrinCsvData(benchmark::State& state) {
  const Corpus& corpus = TheCorpus(state.range(0));
  for (auto _ : state) {
    OrinCsvData csv(corpus.text);
    benchmark::DoNotOptimize(csv.CsvLines().data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * corpus.text.size()));
}
BENCHMARK(BM_OrinCsvData)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
