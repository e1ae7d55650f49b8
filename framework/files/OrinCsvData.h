#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/files/OrinCsvLineData.h"

// CSV text as lines of cells. The text is split at every line feed (carriage returns
// stay in the lines), empty lines included, so a text ending in LF has a last, empty line.
class OrinCsvData {
 public:
  explicit OrinCsvData(std::string_view csvText);

  const std::vector<OrinCsvLineData>& CsvLines() const { return csvLines; }

  std::string ToDebugString() const;

 private:
  std::vector<OrinCsvLineData> csvLines;
};
