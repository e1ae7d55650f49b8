// dice-store from outside: whatever the folder it is given, a message and a status, never
// an abort.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/ToolRun.h"

namespace {

// The tool's error output (standard output dropped) and its status.
ToolRun RunStore(const std::string& folder) {
  return ToolRun::Of(std::string(DICE_STORE_PROGRAM) + " '" + folder + "' 2>&1 >/dev/null");
}

TEST(DiceStoreProgramTest, AFolderItCannotReadIsAMessageAndStatusOne) {
  const std::string tooLong = "/tmp/" + std::string(300, 'd');
  const std::string missing = (std::filesystem::temp_directory_path() / "dice-store-no-such-folder").string();
  for (const std::string& folder : {tooLong, missing}) {
    SCOPED_TRACE(folder.substr(0, 40));
    ToolRun run = RunStore(folder);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_EQ(run.output.rfind("dice-store: ", 0), 0u) << run.output;
  }
}

}  // namespace
