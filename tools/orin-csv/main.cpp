// orin-csv FILE: prints each line of a CSV file as a JSON array of the cells the
// framework's CSV reader gives, one line of output per line of the file ("-" reads
// standard input). A final line feed ends the last line rather than opening a new one.

#include <nlohmann/json.hpp>

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

#include "framework/files/OrinCsvData.h"

namespace {

constexpr std::string_view kUsage =
    "usage: orin-csv FILE\n"
    "Prints each line of the CSV file FILE (- for standard input) as a JSON array of its cells.\n";

bool ReadAll(const std::string& name, std::string& text) {
  try {
    if (name == "-") {
      std::ostringstream content;
      content << std::cin.rdbuf();
      text = content.str();
      return !std::cin.bad();
    }
    std::ifstream file(name, std::ios::binary);
    if (!file) return false;
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
  } catch (const std::exception&) {  // a folder or a device that fails to read
    return false;
  }
}

std::string_view WithoutByteOrderMark(std::string_view text) {
  constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
  if (text.substr(0, byteOrderMark.size()) == byteOrderMark) text.remove_prefix(byteOrderMark.size());
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h") {
    (argc == 2 ? std::cout : std::cerr) << kUsage;
    return argc == 2 ? 0 : 2;
  }
  std::string text;
  if (!ReadAll(argv[1], text)) {
    std::cerr << "orin-csv: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::string_view content = WithoutByteOrderMark(text);
  if (content.empty()) return 0;
  if (content.back() == '\n') content.remove_suffix(1);
  OrinCsvData csv(content);
  for (const OrinCsvLineData& line : csv.CsvLines()) {
    nlohmann::json cells = line.Cells();
    std::cout << cells.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  }
  return std::cout.good() ? 0 : 1;
}
