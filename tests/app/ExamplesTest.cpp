// The example scripts a newcomer is pointed to read and run headless to their end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Program.h"
#include "app/ScriptDriver.h"
#include "engine/core/Application.h"
#include "tests/TestNames.h"
#include "tests/app/AssetFolderServer.h"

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

// The options an example asks for on its "# options:" line (a camera, say), one per word.
std::vector<std::string> ExampleOptions(const std::filesystem::path& script) {
  std::ifstream in(script);
  std::vector<std::string> options;
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with("# options:")) continue;
    std::istringstream words(line.substr(10));
    for (std::string word; words >> word;) options.push_back(word);
  }
  return options;
}

// The folder of the asset tree an example's "# serves: FOLDER" line asks to be served over
// HTTP on 127.0.0.1 (its options then name the server's port as {PORT}); empty for none.
std::string ServedFolder(const std::filesystem::path& script) {
  std::ifstream in(script);
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("# serves:")) {
      std::istringstream words(line.substr(9));
      std::string folder;
      words >> folder;
      return folder;
    }
  }
  return "";
}

void ReplacePort(std::vector<std::string>& options, const std::string& port) {
  for (std::string& option : options) {
    for (std::size_t at = option.find("{PORT}"); at != std::string::npos; at = option.find("{PORT}")) {
      option.replace(at, 6, port);
    }
  }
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
  // The first-run examples play the first run; the others start where it has been played,
  // as scripts/example runs them.
  std::vector<std::string> arguments = {"dice-table", "--headless", "--data-dir", data, "--script", script};
  if (!GetParam().stem().string().starts_with("first-")) arguments.push_back("--skip-tutorial");
  std::vector<std::string> extra = ExampleOptions(GetParam());
  std::unique_ptr<AssetFolderServer> server;
  if (std::string served = ServedFolder(GetParam()); !served.empty()) {
    server = std::make_unique<AssetFolderServer>(engine::Application::assetPath(), served);
    std::string url = server->Url("/");
    ReplacePort(extra, url.substr(url.rfind(':') + 1, url.size() - url.rfind(':') - 2));
  }
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(Program::Main(static_cast<int>(argv.size()), argv.data(), out, err), 0) << err.str();
}

INSTANTIATE_TEST_SUITE_P(Scripts, ExamplesTest, ::testing::ValuesIn(ExampleScripts()),
                         [](const auto& example) { return TestNameFromText(example.param.stem().string()); });

}  // namespace
