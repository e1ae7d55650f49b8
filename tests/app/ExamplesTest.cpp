// The example scripts a newcomer is pointed to read and run headless to their end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/Program.h"
#include "app/ScriptDriver.h"

namespace {

// Listed when the tests are discovered too, so the folder comes from the build.
std::vector<std::filesystem::path> ExampleScripts() {
  std::vector<std::filesystem::path> scripts;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(DICE_EXAMPLES_DIR, error)) {
    if (entry.path().extension() == ".txt") scripts.push_back(entry.path());
  }
  std::sort(scripts.begin(), scripts.end());
  return scripts;
}

// Runs in a scratch folder, since the examples write their pictures and dumps under out/.
class ExamplesTest : public ::testing::TestWithParam<std::filesystem::path> {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "dice-examples-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
  }
  void TearDown() override {
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
  }

  std::filesystem::path folder;
  std::filesystem::path previous;
};

TEST(ExampleScriptsTest, ThereAreExamples) { EXPECT_GE(ExampleScripts().size(), 3u); }

TEST_P(ExamplesTest, RunsHeadlessToTheEnd) {
  ASSERT_TRUE(ScriptDriver::Load(GetParam()).ok()) << ScriptDriver::Load(GetParam()).error;
  std::string script = GetParam().string();
  std::string data = (folder / "data").string();
  std::vector<const char*> argv = {"dice-table", "--headless", "--data-dir", data.c_str(), "--script", script.c_str()};
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(Program::Main(static_cast<int>(argv.size()), argv.data(), out, err), 0) << err.str();
}

// Test names allow letters, digits and underscores only; a script may be named "first-minute".
std::string TestNameOf(const std::filesystem::path& script) {
  std::string name = script.stem().string();
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Scripts, ExamplesTest, ::testing::ValuesIn(ExampleScripts()),
                         [](const auto& example) { return TestNameOf(example.param); });

}  // namespace
