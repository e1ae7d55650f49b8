#pragma once

#include <string>
#include <string_view>
#include <vector>

// One line of CSV text split into cells, with typed access to the cells by index.
// Immutable after construction: the line is tokenised once, here.
class OrinCsvLineData {
 public:
  OrinCsvLineData(int linNo, std::string_view text);
  // A line whose cells are already cut and cleaned up (OrinCsvData scans the whole text).
  OrinCsvLineData(int lineNumber, std::vector<std::string> cells) : line(std::move(cells)), linNo(lineNumber) {}

  int LinNo() const { return linNo; }
  int GetLength() const { return static_cast<int>(line.size()); }
  const std::vector<std::string>& Cells() const { return line; }

  // The cell, or the empty text past the end of the line.
  const std::string& ParseString(int index) const;
  // The cell when it exists and is not empty, otherwise defaultStr.
  std::string ParseString(int index, std::string_view defaultStr) const;
  // As ParseString(index, defaultStr); true exactly when the cell exists and is not empty.
  bool CheckParseString(int index, std::string_view defaultStr, std::string& str) const;
  // 0 past the end of the line; an empty or malformed cell throws std::invalid_argument,
  // a value outside the 32-bit range std::out_of_range.
  int ParseInt(int index) const;
  // 0 past the end of the line; an empty or malformed cell throws std::invalid_argument.
  float ParseFloat(int index) const;
  // Length of the cell in UTF-16 code units; 0 past the end of the line.
  int ParseLength(int index) const;

  std::string ToDebugString() const;

  // The raw cells of a line (views into text, before clean-up); see OrinCsvScanner.
  static std::vector<std::string_view> ScanCells(std::string_view text);
  // Doubled quotes become one quote, then every backslash + n becomes a line feed.
  static std::string CleanUpCell(std::string_view rawCell);

 private:
  bool HasCell(int index) const { return index >= 0 && index < GetLength(); }

  std::vector<std::string> line;
  int linNo;
};
