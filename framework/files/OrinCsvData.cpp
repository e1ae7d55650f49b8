#include "framework/files/OrinCsvData.h"

#include "framework/files/OrinCsvScanner.h"

// One pass over the whole text: the scanner splits lines and cells together. A line is
// stored once a cell of a later line comes, or the text ends.
OrinCsvData::OrinCsvData(std::string_view csvText) {
  std::vector<std::string> cells;
  auto storeLinesBefore = [this, &cells](std::size_t line) {
    while (csvLines.size() < line) {
      csvLines.emplace_back(static_cast<int>(csvLines.size()), std::move(cells));
      cells.clear();
    }
  };
  const std::size_t lines = OrinCsvScanner::ForEachLineCell(csvText, [&](std::size_t line, std::string_view rawCell) {
    storeLinesBefore(line);
    cells.push_back(OrinCsvLineData::CleanUpCell(rawCell));
  });
  storeLinesBefore(lines);
}

std::string OrinCsvData::ToDebugString() const {
  std::string text;
  for (const OrinCsvLineData& csvLine : csvLines) {
    text += csvLine.ToDebugString();
    text += '\n';
  }
  return text;
}
