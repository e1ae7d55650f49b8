#include "framework/files/OrinCsvData.h"

#include "framework/files/OrinCsvScanner.h"

// One pass over the whole text: the scanner splits lines and cells together.
OrinCsvData::OrinCsvData(std::string_view csvText) {
  std::vector<std::string> cells;
  OrinCsvScanner::ForEachLineCell(
      csvText, [&cells](std::string_view rawCell) { cells.push_back(OrinCsvLineData::CleanUpCell(rawCell)); },
      [this, &cells](const char*) {
        csvLines.emplace_back(static_cast<int>(csvLines.size()), std::move(cells));
        cells.clear();
      });
}

std::string OrinCsvData::ToDebugString() const {
  std::string text;
  for (const OrinCsvLineData& csvLine : csvLines) {
    text += csvLine.ToDebugString();
    text += '\n';
  }
  return text;
}
