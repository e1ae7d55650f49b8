// libFuzzer target for the CSV reader: any text splits into lines and cells without a
// fault, typed access never fails other than by its documented exceptions, the whole-text
// pass gives each line the cells of the line scanned alone, and on valid UTF-8 the scanner
// gives the cells of the pattern engine.
// Run by hand: tests/files_CsvFuzzer -max_total_time=60 CORPUS_DIR

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "framework/files/OrinCsvData.h"
#include "framework/files/OrinCsvScanner.h"
#include "tests/framework/files/CsvPatternReference.h"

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
  // The whole-text pass gives every line the cells the line scanned alone gives.
  std::vector<std::vector<std::string_view>> lines(1);
  OrinCsvScanner::ForEachLineCell(
      text, [&lines](std::string_view cell) { lines.back().push_back(cell); },
      [&lines](const char*) { lines.emplace_back(); });
  std::size_t index = 0;
  for (std::size_t at = 0; at <= text.size(); ++index) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    if (index + 1 >= lines.size() || lines[index] != OrinCsvLineData::ScanCells(text.substr(at, end - at))) {
      __builtin_trap();
    }
    at = end + 1;
  }
  if (index + 1 != lines.size()) __builtin_trap();
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    std::vector<std::string_view> expected;
    try {
      expected = reference.Cells(line);
    } catch (const std::runtime_error&) {  // not valid UTF-8: the pattern engine refuses it
      start = end + 1;
      continue;
    }
    if (OrinCsvLineData::ScanCells(line) != expected) __builtin_trap();
    start = end + 1;
  }
  return 0;
}
