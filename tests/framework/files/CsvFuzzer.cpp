// libFuzzer target for the CSV reader: any text splits into lines and cells without a
// fault, typed access never fails other than by its documented exceptions, and with each
// classification kernel of the processor the whole-text pass gives each line the cells of
// the line scanned alone, and on valid UTF-8 the scanner gives the cells of the pattern
// engine (lines alone, and the whole text as one line).
// Run by hand: tests/files_CsvFuzzer -max_total_time=60 CORPUS_DIR

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "framework/files/OrinCsvData.h"
#include "framework/files/OrinCsvScanner.h"
#include "tests/framework/files/CsvLineCells.h"
#include "tests/framework/files/CsvPatternReference.h"

namespace {

// The whole-text pass gives every line the cells the line scanned alone gives, and on valid
// UTF-8 the scanner gives the cells of the pattern engine.
void CheckScanners(const CsvPatternReference& reference, std::string_view text) {
  const std::vector<std::vector<std::string_view>> lines = CellsOfEveryLine(text);
  std::size_t index = 0;
  for (std::size_t start = 0; start <= text.size(); ++index) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    const std::vector<std::string_view> cells = OrinCsvLineData::ScanCells(line);
    if (index >= lines.size() || lines[index] != cells) __builtin_trap();
    try {
      if (cells != reference.Cells(line)) __builtin_trap();
    } catch (const std::runtime_error&) {  // not valid UTF-8: the pattern engine refuses it
    }
    start = end + 1;
  }
  if (index != lines.size()) __builtin_trap();
  try {
    if (OrinCsvLineData::ScanCells(text) != reference.Cells(text)) __builtin_trap();  // line feeds as separators
  } catch (const std::runtime_error&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const CsvPatternReference reference(false);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  OrinCsvData csv(text);
  for (const OrinCsvLineData& line : csv.CsvLines()) {
    for (int index = 0; index <= line.GetLength(); ++index) {
      (void)line.ParseLength(index);
      try {
        (void)line.ParseInt(index);
      } catch (const std::invalid_argument&) {
      } catch (const std::out_of_range&) {
      }
      try {
        (void)line.ParseFloat(index);
      } catch (const std::invalid_argument&) {
      }
    }
  }
  const OrinCsvBlockClassifier::Kernel chosen = OrinCsvBlockClassifier::ActiveKernel();
  for (OrinCsvBlockClassifier::Kernel kernel : OrinCsvBlockClassifier::SupportedKernels()) {
    OrinCsvBlockClassifier::UseKernel(kernel);
    CheckScanners(reference, text);
  }
  OrinCsvBlockClassifier::UseKernel(chosen);
  return 0;
}
