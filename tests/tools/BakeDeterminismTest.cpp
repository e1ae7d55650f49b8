// A second run of the baker writes the same bytes as the run of the build.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/tools/BakedAssets.h"

namespace {

// Binary mode keeps line ends as they are, so the comparison covers the exact bytes.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(BakeDeterminismTest, SecondRunIsByteIdentical) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("dice-bake-" + std::to_string(::getpid()));
  // Files left by an earlier process with the same id would be compared as if this run had written
  // them.
  std::filesystem::remove_all(folder);
  const std::string command = std::string(DICE_BAKE_PROGRAM) + " --out " + folder.string();
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    const std::filesystem::path relative = std::filesystem::relative(entry.path(), folder);
    SCOPED_TRACE(relative.string());
    // Checked first because ReadAll gives an empty string for a file it cannot open.
    ASSERT_TRUE(std::filesystem::exists(BakedAssets::Root() / relative));
    // A plain comparison inside EXPECT_TRUE keeps a mismatch from printing whole binary files.
    EXPECT_TRUE(ReadAll(entry.path()) == ReadAll(BakedAssets::Root() / relative));
    ++files;
  }
  // Without this, a run that wrote nothing would pass, as the loop would compare nothing.
  EXPECT_GT(files, 0);
  std::filesystem::remove_all(folder);
}

}  // namespace
