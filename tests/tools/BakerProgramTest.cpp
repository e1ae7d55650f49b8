// The baker program: a second run writes the same bytes as the run of the build, and
// bad arguments stop it with a message and a failure status.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/tools/BakedAssets.h"

namespace {

// Binary mode keeps the bytes unchanged. A file that cannot be opened reads as an empty string, so
// the byte comparison below first asserts that the baked file exists.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The name separates the tests and the process id separates parallel runs. The folder is not
// created here.
std::filesystem::path ScratchFolder(const std::string& name) {
  return std::filesystem::temp_directory_path() / ("dice-bake-" + name + "-" + std::to_string(::getpid()));
}

// Runs the baker with `arguments`, its error output going to `errors`; the exit status.
int RunBaker(const std::string& arguments, const std::filesystem::path& errors) {
  // The shell splits the arguments at spaces, so one string can carry several of them, and a path
  // passed here must not contain a space.
  const std::string command = std::string(DICE_BAKE_PROGRAM) + " " + arguments + " 2> " + errors.string();
  const int status = std::system(command.c_str());
  // std::system returns a wait status that has to be decoded first. The -1 for an abnormal end
  // matches none of the expected statuses.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(BakerProgramTest, SecondRunIsByteIdentical) {
  const std::filesystem::path folder = ScratchFolder("again");
  // Files left by an earlier process with the same id would otherwise be compared as if this run
  // had written them.
  std::filesystem::remove_all(folder);
  // The log lies beside the folder, not in it, so the walk below does not take it for a baked
  // file.
  ASSERT_EQ(RunBaker("--out " + folder.string(), folder.string() + ".log"), 0);
  std::filesystem::remove(folder.string() + ".log");
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    const std::filesystem::path relative = std::filesystem::relative(entry.path(), folder);
    SCOPED_TRACE(relative.string());
    ASSERT_TRUE(std::filesystem::exists(BakedAssets::Root() / relative));
    EXPECT_TRUE(ReadAll(entry.path()) == ReadAll(BakedAssets::Root() / relative));
    ++files;
  }
  // An empty folder would pass the loop without one comparison.
  EXPECT_GT(files, 0);
  std::filesystem::remove_all(folder);
}

TEST(BakerProgramTest, BadArgumentsFailWithAMessage) {
  const std::filesystem::path folder = ScratchFolder("bad");
  const std::filesystem::path errors = folder.string() + ".log";
  struct Case {
    std::string arguments;
    int status;
    std::string message;
  };
  // Status 2 is expected for a malformed command line, status 1 for a well-formed one whose font
  // cannot be opened.
  const Case cases[] = {
      {"", 2, "usage: dice-bake --out DIR"},
      {"--out", 2, "usage: dice-bake --out DIR"},
      {"--out " + folder.string() + " --colour red", 2, "usage: dice-bake --out DIR"},
      {"--out " + folder.string() + " --font /nonexistent/font.ttf", 1, "cannot open the font /nonexistent/font.ttf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    EXPECT_EQ(RunBaker(c.arguments, errors), c.status);
    // The redirection truncates the log on each run, so a message from an earlier case cannot
    // satisfy a later one.
    EXPECT_NE(ReadAll(errors).find(c.message), std::string::npos) << ReadAll(errors);
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "Models")) << "nothing is baked without the font";
  std::filesystem::remove_all(folder);
  std::filesystem::remove(errors);
}

}  // namespace
