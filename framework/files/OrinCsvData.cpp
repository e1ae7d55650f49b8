#include "framework/files/OrinCsvData.h"

OrinCsvData::OrinCsvData(std::string_view csvText) {
  int lineNumber = 0;
  std::size_t start = 0;
  while (true) {
    std::size_t end = csvText.find('\n', start);
    if (end == std::string_view::npos) {
      csvLines.emplace_back(lineNumber, csvText.substr(start));
      break;
    }
    csvLines.emplace_back(lineNumber++, csvText.substr(start, end - start));
    start = end + 1;
  }
}

std::string OrinCsvData::ToDebugString() const {
  std::string text;
  for (const OrinCsvLineData& csvLine : csvLines) {
    text += csvLine.ToDebugString();
    text += '\n';
  }
  return text;
}
