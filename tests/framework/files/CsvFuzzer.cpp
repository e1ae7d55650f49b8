// libFuzzer target for the CSV reader: any text splits into lines and cells without a
// fault, typed access never fails other than by its documented exceptions, and on valid
// UTF-8 the scanner gives the cells of the pattern engine.
// Run by hand: tests/files_CsvFuzzer -max_total_time=60 CORPUS_DIR

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "framework/files/OrinCsvData.h"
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
