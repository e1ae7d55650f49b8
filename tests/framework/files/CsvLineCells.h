#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "framework/files/OrinCsvScanner.h"

// The raw cells of every line as the whole-text pass gives them, one entry per line it counts
// (and more if it gave a cell on a line past its count, so that a check of the count sees it).
inline std::vector<std::vector<std::string_view>> CellsOfEveryLine(std::string_view text) {
  std::vector<std::vector<std::string_view>> lines;
  const std::size_t count = OrinCsvScanner::ForEachLineCell(text, [&lines](std::size_t line, std::string_view cell) {
    if (line >= lines.size()) lines.resize(line + 1);
    lines[line].push_back(cell);
  });
  lines.resize(std::max(count, lines.size()));
  return lines;
}
