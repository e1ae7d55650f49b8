/*
 * Turns the cells cut by OrinCsvScanner into strings and reads numbers out of them on demand. Each
 * raw cell goes through CleanUpCell once, while the line is built, so the accessors work on
 * finished text. The number accessors give 0 for a missing cell but are strict with an existing
 * one: they trim it, deal with a leading plus themselves and throw unless the parser consumes all
 * that remains.
 */
#include "framework/files/OrinCsvLineData.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "engine/core/NumberParse.h"
#include "framework/files/OrinCsvScanner.h"

namespace {

// White space as the number parsers of the platform skip it: tab to carriage return, space.
bool IsNumberSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Returns a view into the same characters; white space alone comes back empty, which both number
// parsers reject.
std::string_view TrimNumberSpace(std::string_view text) {
  while (!text.empty() && IsNumberSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsNumberSpace(text.back())) text.remove_suffix(1);
  return text;
}

[[noreturn]] void ThrowFormat(std::string_view cell) {
  throw std::invalid_argument("Input string was not in a correct format: \"" + std::string(cell) + "\"");
}

// Either '.' or ',' may be the decimal separator; when both appear, the last one is, and
// the other one groups digits.
std::string NormaliseDecimalSeparator(std::string_view digits) {
  std::size_t lastDot = digits.rfind('.');
  std::size_t lastComma = digits.rfind(',');
  // Stays unset unless both separators occur. "1.234,5" has its comma last, so dots are dropped
  // and the result is "1234.5". Commas alone all count as decimal: "1,234" reads as 1.234, and
  // "1,234,567" becomes "1.234.567", which ParseFloat refuses.
  char grouping = 0;
  if (lastDot != std::string_view::npos && lastComma != std::string_view::npos) {
    grouping = lastDot > lastComma ? ',' : '.';
  }
  std::string normalised;
  normalised.reserve(digits.size());
  for (char c : digits) {
    if (c == grouping) continue;
    normalised += c == ',' ? '.' : c;
  }
  return normalised;
}

}  // namespace

OrinCsvLineData::OrinCsvLineData(int lineNumber, std::string_view text) : linNo(lineNumber) {
  OrinCsvScanner::ForEachCell(text, [this](std::string_view rawCell) { line.push_back(CleanUpCell(rawCell)); });
}

std::vector<std::string_view> OrinCsvLineData::ScanCells(std::string_view text) {
  std::vector<std::string_view> cells;
  OrinCsvScanner::ForEachCell(text, [&cells](std::string_view cell) { cells.push_back(cell); });
  return cells;
}

std::string OrinCsvLineData::CleanUpCell(std::string_view rawCell) {
  std::string cell;
  cell.reserve(rawCell.size());
  for (std::size_t i = 0; i < rawCell.size(); ++i) {
    cell += rawCell[i];
    // Skipping the second quote keeps pairs from overlapping: three quotes in a row give two, and
    // so do four.
    if (rawCell[i] == '"' && i + 1 < rawCell.size() && rawCell[i + 1] == '"') ++i;
  }
  if (cell.find("\\n") == std::string::npos) return cell;
  std::string unescaped;
  unescaped.reserve(cell.size());
  for (std::size_t i = 0; i < cell.size(); ++i) {
    if (cell[i] == '\\' && i + 1 < cell.size() && cell[i + 1] == 'n') {
      unescaped += '\n';
      ++i;
    } else {
      unescaped += cell[i];
    }
  }
  return unescaped;
}

const std::string& OrinCsvLineData::ParseString(int index) const {
  // Static, because the returned reference must outlive the call.
  static const std::string empty;
  return HasCell(index) ? line[static_cast<std::size_t>(index)] : empty;
}

std::string OrinCsvLineData::ParseString(int index, std::string_view defaultStr) const {
  const std::string& cell = ParseString(index);
  return cell.empty() ? std::string(defaultStr) : cell;
}

bool OrinCsvLineData::CheckParseString(int index, std::string_view defaultStr, std::string& str) const {
  // str is written in both cases; after a false result it holds defaultStr.
  str = ParseString(index, defaultStr);
  return !ParseString(index).empty();
}

int OrinCsvLineData::ParseInt(int index) const {
  if (!HasCell(index)) return 0;
  const std::string& cell = ParseString(index);
  std::string_view digits = TrimNumberSpace(cell);
  const bool explicitPlus = !digits.empty() && digits.front() == '+';
  if (explicitPlus) digits.remove_prefix(1);
  // One plus is already gone, so a second sign must be refused here: otherwise "+-5" would read as
  // -5. An existing but empty cell also throws, unlike a missing one.
  if (digits.empty() || digits.front() == '+' || (explicitPlus && digits.front() == '-')) ThrowFormat(cell);
  int value = 0;
  auto [end, error] = engine::NumberParse::FromChars(digits.data(), digits.data() + digits.size(), value);
  if (error == std::errc::result_out_of_range) {
    throw std::out_of_range("Value was either too large or too small for an Int32: \"" + cell + "\"");
  }
  if (error != std::errc() || end != digits.data() + digits.size()) ThrowFormat(cell);
  return value;
}

float OrinCsvLineData::ParseFloat(int index) const {
  if (!HasCell(index)) return 0.0f;
  const std::string& cell = ParseString(index);
  std::string_view trimmed = TrimNumberSpace(cell);
  bool negative = false;
  if (!trimmed.empty() && (trimmed.front() == '+' || trimmed.front() == '-')) {
    negative = trimmed.front() == '-';
    trimmed.remove_prefix(1);
  }
  std::string digits = NormaliseDecimalSeparator(trimmed);
  if (digits.empty() || digits.front() == '+' || digits.front() == '-') ThrowFormat(cell);
  double value = 0.0;
  auto [end, error] = engine::NumberParse::FromChars(digits.data(), digits.data() + digits.size(), value);
  // Trailing characters count as a format error even when the number is out of range: "1e999x"
  // throws, while "1e999" goes on below.
  if (end != digits.data() + digits.size() ||
      (error != std::errc() && error != std::errc::result_out_of_range)) {
    ThrowFormat(cell);
  }
  if (error == std::errc::result_out_of_range) {
    // Too large becomes infinity, too small zero, as the platform's float parser does.
    bool tiny = digits.find("e-") != std::string::npos || digits.find("E-") != std::string::npos;
    value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
  }
  // The sign goes on last, so it also reaches the substituted values: "-1e999" gives minus
  // infinity.
  return static_cast<float>(negative ? -value : value);
}

int OrinCsvLineData::ParseLength(int index) const {
  int units = 0;
  for (unsigned char byte : ParseString(index)) {
    // A two-byte character such as "é" counts 1 through its lead byte; a four-byte one counts 2.
    if ((byte & 0xC0) == 0x80) continue;  // continuation byte
    units += byte >= 0xF0 ? 2 : 1;        // four-byte sequences are surrogate pairs
  }
  return units;
}

std::string OrinCsvLineData::ToDebugString() const {
  std::string text;
  // Repeated before each cell, as in "Line:3 a,Line:3 b,"; a line without cells gives an empty
  // text.
  const std::string prefix = "Line:" + std::to_string(linNo) + " ";
  for (const std::string& cell : line) {
    text += prefix;
    text += cell;
    text += ',';
  }
  return text;
}
