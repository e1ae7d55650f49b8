// orin-csv FILE: prints each line of a CSV file as a JSON array of the cells the
// framework's CSV reader gives, one line of output per line of the file ("-" reads
// standard input). A final line feed ends the last line rather than opening a new one.
//
// The file is read in blocks of whole lines and printed cell by cell, so memory stays a few
// times the longest line (or one block) whatever the file's size and however many cells a
// line has; a single line longer than kMaxLineBytes is refused.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "framework/files/OrinCsvLineData.h"
#include "framework/files/OrinCsvScanner.h"

namespace {

constexpr std::size_t kBlockBytes = 1 << 20;
constexpr std::size_t kMaxLineBytes = 16 << 20;

constexpr std::string_view kUsage =
    "usage: orin-csv FILE\n"
    "Prints each line of the CSV file FILE (- for standard input) as a JSON array of its cells.\n"
    "Lines may be up to 16 MiB long; the file may be of any length.\n";

// Prints the lines as the framework's CSV reader (OrinCsvData) cuts them, a cell at a time
// as the scanner finds it: nothing is kept but the text itself, so a line of millions of
// cells takes no more memory than a line of one.
class LinePrinter {
 public:
  void Cell(std::size_t line, std::string_view rawCell) {
    FinishLinesBefore(line);
    std::cout << (open_ ? "," : "[");
    open_ = true;
    std::cout << nlohmann::json(OrinCsvLineData::CleanUpCell(rawCell))
                     .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  // Ends the line in progress and prints every line without cells before `line`.
  void FinishLinesBefore(std::size_t line) {
    for (; printed_ < line; ++printed_) {
      std::cout << (open_ ? "]\n" : "[]\n");
      open_ = false;
    }
  }

 private:
  std::size_t printed_ = 0;
  bool open_ = false;  // line `printed_` has had a cell
};

void PrintLines(std::string_view lines) {
  LinePrinter printer;
  std::size_t count = OrinCsvScanner::ForEachLineCell(
      lines, [&printer](std::size_t line, std::string_view rawCell) { printer.Cell(line, rawCell); });
  printer.FinishLinesBefore(count);
}

std::string_view WithoutByteOrderMark(std::string_view text) {
  constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
  if (text.substr(0, byteOrderMark.size()) == byteOrderMark) text.remove_prefix(byteOrderMark.size());
  return text;
}

// Reads `input` block by block and prints every line once its line feed has come; the
// text after the last line feed waits for the next block. Returns the exit code.
int PrintFile(std::FILE* input, const std::string& name) {
  std::string pending;
  std::size_t linesDone = 0;
  bool first = true;
  std::string block(kBlockBytes, '\0');
  while (true) {
    std::size_t got = std::fread(block.data(), 1, block.size(), input);
    if (got == 0) break;
    std::string_view fresh(block.data(), got);
    if (first) fresh = WithoutByteOrderMark(fresh);
    first = false;
    pending.append(fresh);
    std::size_t lastBreak = pending.rfind('\n');
    if (lastBreak == std::string::npos) {
      if (pending.size() > kMaxLineBytes) {
        std::cerr << "orin-csv: " << name << ": line " << linesDone + 1 << " is longer than "
                  << kMaxLineBytes / (1 << 20) << " MiB; lines up to that length are read\n";
        return 1;
      }
      continue;
    }
    std::string_view complete(pending.data(), lastBreak);
    PrintLines(complete);
    linesDone += static_cast<std::size_t>(std::count(complete.begin(), complete.end(), '\n')) + 1;
    pending.erase(0, lastBreak + 1);
  }
  if (std::ferror(input)) {
    std::cerr << "orin-csv: cannot read " << name << " (" << std::strerror(errno) << ")\n";
    return 1;
  }
  if (!pending.empty()) PrintLines(pending);
  return std::cout.good() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h") {
    (argc == 2 ? std::cout : std::cerr) << kUsage;
    return argc == 2 ? 0 : 2;
  }
  std::string name = argv[1];
  if (name == "-") return PrintFile(stdin, "standard input");
  std::error_code error;
  if (std::filesystem::is_directory(name, error)) {
    std::cerr << "orin-csv: " << name << " is a folder, not a file\n";
    return 1;
  }
  std::FILE* file = std::fopen(name.c_str(), "rb");
  if (!file) {
    std::cerr << "orin-csv: cannot read " << name << " (" << std::strerror(errno) << ")\n";
    return 1;
  }
  int code = PrintFile(file, name);
  std::fclose(file);
  return code;
}
