/*
 * Runs the CSV command-line tool as a separate process on temporary files and compares its exit
 * status and standard output. Expected output is one JSON array per line of the input.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/ToolRun.h"

namespace {

ToolRun RunTool(const std::string& arguments) {
  return ToolRun::Of(std::string(ORIN_CSV_PATH) + " " + arguments + " 2>/dev/null");
}

TEST(OrinCsvTool, PrintsEachLineAsAJsonArrayOfItsCells) {
  const auto file = std::filesystem::temp_directory_path() / ("orin-csv-" + std::to_string(::getpid()) + ".csv");
  // The byte order mark must not reach the first cell. The CR before the first line feed yields a
  // last empty cell, while the comma after あ yields none, and the final line feed starts no fourth
  // array.
  std::ofstream(file, std::ios::binary) << "\xEF\xBB\xBF" "Text,\"Hello, \"\"world\"\"\",line\\nbreak\r\n\n,あ,\n";
  const ToolRun run = RunTool(file.string());
  std::filesystem::remove(file);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output,
            "[\"Text\",\"Hello, \\\"world\\\"\",\"line\\nbreak\",\"\"]\n"
            "[]\n"
            "[\"\",\"あ\"]\n");
}

TEST(OrinCsvTool, ReportsWhatItCannotRead) {
  EXPECT_EQ(RunTool("/nonexistent/file.csv").status, 1);
  EXPECT_EQ(RunTool(std::filesystem::temp_directory_path().string()).status, 1);
  EXPECT_EQ(RunTool("").status, 2);
  EXPECT_EQ(RunTool("/dev/zero").status, 1) << "a line without end is refused past its limit";
}

// Lines reach the output block by block: the line that straddles two blocks (of 1 MiB)
// comes out whole, the last line without a line feed too.
TEST(OrinCsvTool, StreamsLongFilesLineByLine) {
  const auto file = std::filesystem::temp_directory_path() / ("orin-csv-long-" + std::to_string(::getpid()) + ".csv");
  const std::string line = "alpha,\"be,ta\",gamma";
  std::string expected;
  {
    // The inner scope closes the stream, so everything is written before the tool opens the file.
    std::ofstream out(file, std::ios::binary);
    for (int i = 0; i < 60000; ++i) {
      out << line << "," << i << "\n";
      expected += "[\"alpha\",\"be,ta\",\"gamma\",\"" + std::to_string(i) + "\"]\n";
    }
    out << "last";
    expected += "[\"last\"]\n";
  }
  const ToolRun run = RunTool(file.string());
  std::filesystem::remove(file);
  EXPECT_EQ(run.status, 0);
  // Compared as a bool so that a failure prints two sizes, not megabytes of text.
  EXPECT_TRUE(run.output == expected) << run.output.size() << " bytes, " << expected.size() << " expected";
}

}  // namespace
