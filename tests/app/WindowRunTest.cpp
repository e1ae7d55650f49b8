// The built program in a window under a virtual display: the same script runs in the
// window host's frame loop. Skipped when the program or xvfb-run is not there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/app/FinishedTutorial.h"

namespace {

// The lookup runs in the shell that std::system starts, because "command -v" is a shell builtin. A
// zero status means the program was found, and its output is discarded.
bool OnPath(const char* program) {
  return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

TEST(WindowRunTest, ScriptedRollInTheWindowEndsWithTheCountedTotal) {
  // Without the variable the program is looked for in the current directory.
  const char* binary = std::getenv("DICE_BINARY_DIR");
  std::filesystem::path program = std::filesystem::path(binary ? binary : ".") / "dice-table";
  if (!std::filesystem::exists(program)) GTEST_SKIP() << "dice-table is not built";
  if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";

  std::string pattern = (std::filesystem::temp_directory_path() / "dice-window-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  std::filesystem::path folder = pattern;
  FinishTutorialIn(folder / "data");
  std::filesystem::path dump = folder / "state.json";
  std::filesystem::path picture = folder / "window.png";
  // The two waits bracket the held button, so the picture and the dump both show the table after
  // the second roll has ended. The final quit lets the blocking call below return.
  std::ofstream(folder / "script.txt") << "until roll-ended\nhold RollButton 0.4\nuntil roll-ended\nscreenshot "
                                       << picture.string() << "\ndump " << dump.string() << "\nquit\n";
  // The display server's client library keeps a few bytes for the process's life.
  std::string command = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a " + program.string() + " --data-dir " +
                        (folder / "data").string() + " --script " + (folder / "script.txt").string() + " > " +
                        (folder / "log.txt").string() + " 2>&1";
  int status = std::system(command.c_str());
  std::ifstream logFile(folder / "log.txt");
  std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
  // Only a failed run whose log names the window skips the test; any other failure reaches the
  // assertion with the log as its message. The skip returns at once, so the folder is removed
  // first.
  if (status != 0 && log.find("cannot open the window") != std::string::npos) {
    std::filesystem::remove_all(folder);
    GTEST_SKIP() << log;
  }
  ASSERT_EQ(status, 0) << log;

  nlohmann::json state = nlohmann::json::parse(std::ifstream(dump));
  EXPECT_EQ(state["state"], "DEFAULT");
  int sum = 0;
  // The total is recomputed from the dice: counted values of 3 and 5 need a total of 8 and the
  // label text "8".
  for (const auto& die : state["dice"]) sum += die["counted"].get<int>();
  EXPECT_EQ(state["dice"].size(), 2u);
  EXPECT_EQ(state["total"], sum);
  EXPECT_EQ(state["label"], std::to_string(sum));
  EXPECT_TRUE(std::filesystem::exists(picture));
  std::filesystem::remove_all(folder);
}

}  // namespace
