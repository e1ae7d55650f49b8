// The back key on every screen of the table, through the program as a user drives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/ScriptRunFixture.h"

namespace {

bool HasControl(const nlohmann::json& state, const std::string& name) {
  const auto& controls = state["controls"];
  return std::any_of(controls.begin(), controls.end(), [&](const auto& control) { return control["name"] == name; });
}

class BackKeyTest : public ScriptRunFixture {};

TEST_F(BackKeyTest, EachScreenClosesOnItsOwnAndOnlyThePlainTableAsksToQuit) {
  struct Case {
    const char* opens;  // the script lines that open the screen
    const char* shownControl;  // a control of that screen
  };
  const Case cases[] = {
      {"tap MenuButton\n", "MenuBack"},
      {"tap DiceButton_d6\n", "PickerBack"},
      {"tap TrashButton\n", "RemoveBack"},
      {"tap LogButton\n", "LogBack"},
      {"tap BookmarkButton\n", "BookmarkBack"},
  };
  for (const Case& c : cases) {
    // A folder of its own each time: the fifth start on one folder asks for a review.
    std::filesystem::remove_all(DataFolder());
    ASSERT_EQ(RunScript(std::string("until roll-ended\n") + c.opens + "frames 30\n" + DumpLine("open.json") + "key Escape\n" +
                        DumpLine("closed.json") + "key Escape\n" + DumpLine("question.json") + "key Escape\n" +
                        DumpLine("answered.json")),
              0)
        << c.opens << err.str();
    nlohmann::json open = ReadDump("open.json");
    EXPECT_TRUE(HasControl(open, c.shownControl)) << c.opens;
    nlohmann::json closed = ReadDump("closed.json");
    EXPECT_FALSE(HasControl(closed, c.shownControl)) << c.opens;
    EXPECT_TRUE(HasControl(closed, "RollButton")) << c.opens << ": back on the plain table";
    EXPECT_TRUE(closed["dialog"].is_null()) << c.opens << ": no question from a screen";
    EXPECT_FALSE(HasControl(closed, "RemoveDie:1")) << c.opens << ": the removal buttons go with their screen";
    EXPECT_EQ(ReadDump("question.json")["dialog"]["kind"], "gameExit") << c.opens;
    nlohmann::json answered = ReadDump("answered.json");
    EXPECT_TRUE(answered["dialog"].is_null()) << c.opens << ": a second press answers no";
    EXPECT_TRUE(HasControl(answered, "RollButton")) << c.opens;
  }
}

// The tutorial's pages turn on the back key as on a tap; the camera's prompt is denied.
TEST_F(BackKeyTest, TheTutorialsPagesTurnAndTheCameraPromptIsDenied) {
  ASSERT_EQ(RunScript("frames 2\nkey Escape\nkey Escape\n" + DumpLine("roll-button.json") +
                          "frames 10\nhold RollButton 1\nuntil roll-ended 30\nwait 3.1\nkey Escape\nframes 5\n" + DumpLine("prompt.json") +
                          "key Escape\nframes 5\n" + DumpLine("denied.json"),
                      {"--lang", "en", "--camera", "synthetic:still", "--camera-permission", "ask"}, Data::Fresh),
            0)
      << err.str();
  EXPECT_EQ(ReadDump("roll-button.json")["tutorial"], "rollButton");
  EXPECT_TRUE(ReadDump("roll-button.json")["dialog"].is_null());
  EXPECT_TRUE(HasControl(ReadDump("prompt.json"), "PermissionAllow"));
  nlohmann::json denied = ReadDump("denied.json");
  EXPECT_FALSE(HasControl(denied, "PermissionAllow"));
  EXPECT_EQ(denied["options"]["cameraPermitted"], false);
  EXPECT_TRUE(denied["dialog"].is_null()) << "no quit question over the prompt's answer";
  EXPECT_TRUE(HasControl(denied, "TutorialSkip"));
}

}  // namespace
