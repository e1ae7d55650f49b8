// The debug overlay on the table as the program builds it: off in a release build, three
// taps to its menu in a debug build, and what each of the menu's buttons does.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dice/DiceMain.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "persistence/OrinSave.h"
#include "shell/WrapperAppTrackingTransparency.h"
#include "tests/DebugBuildFlag.h"
#include "tests/app/ScriptRunFixture.h"

namespace {

// Each test plays a script of taps against the real program, then judges the overlay by the JSON
// state dumped along the way, where this helper looks up a control by name. The overlay is stepped
// by taps on one control: HIDE, INFO, LOG, MENU and back to HIDE. Tests of the menu's buttons
// start from a shared prefix that opens it. Where the dump is not enough, the run keeps its
// program alive so that the saved flags or the scene's objects can be read directly.
bool HasControl(const nlohmann::json& state, const std::string& name) {
  for (const auto& control : state["controls"]) {
    if (control["name"] == name) return true;
  }
  return false;
}

// Three taps lead from HIDE through INFO and LOG to MENU. The closing newline lets a test append
// its own steps.
const std::string kOpenMenu = "frames 5\ntap DebugTap\ntap DebugTap\ntap DebugTap\n";

class DebugOverlayTest : public ScriptRunFixture {
 protected:
  // A run with --debug leaves the flag on: each test starts from the build's own value.
  DebugBuildFlag buildFlag_{engine::Application::IsDebugBuild()};
};

TEST_F(DebugOverlayTest, InAReleaseBuildATapOnItsPlaceChangesNothing) {
  DebugBuildFlag release(false);
  // The taps go by position because a release build has no DebugTap control to name, and a step on
  // an unknown target fails the script.
  ASSERT_EQ(RunScript("frames 5\ntap @270,20\ntap @270,20\ntap @270,20\n" + DumpLine()), 0) << err.str();
  nlohmann::json state = ReadDump();
  EXPECT_EQ(state["debug"]["mode"], "HIDE");
  EXPECT_FALSE(HasControl(state, "DebugTap"));
  EXPECT_FALSE(HasControl(state, "DebugClearSaveData"));
}

TEST_F(DebugOverlayTest, InADebugBuildThreeTapsShowTheMenuAndAFourthHidesIt) {
  // Each state is dumped to a file of its own, so one run can show all four modes.
  ASSERT_EQ(RunScript("frames 5\ntap DebugTap\n" + DumpLine("info.json") + "tap DebugTap\n" + DumpLine("log.json") +
                          "tap DebugTap\n" + DumpLine("menu.json") + "tap DebugTap\n" + DumpLine("hidden.json"),
                      {"--debug"}),
            0)
      << err.str();
  EXPECT_EQ(ReadDump("info.json")["debug"]["mode"], "INFO");
  EXPECT_EQ(ReadDump("log.json")["debug"]["mode"], "LOG");
  nlohmann::json menu = ReadDump("menu.json");
  EXPECT_EQ(menu["debug"]["mode"], "MENU");
  for (const char* button : {"DebugClearSaveData", "DebugCaptureScreen", "DebugToggleTutorial", "DebugOpenScShoSet",
                             "DebugAdTracking", "DebugMediationTestSuite"}) {
    EXPECT_TRUE(HasControl(menu, button)) << button;
  }
  nlohmann::json hidden = ReadDump("hidden.json");
  EXPECT_EQ(hidden["debug"]["mode"], "HIDE");
  EXPECT_FALSE(HasControl(hidden, "DebugClearSaveData"));
  // The tap area outlives the hidden menu in a debug build, so the overlay can be opened again.
  EXPECT_TRUE(HasControl(hidden, "DebugTap"));
}

TEST_F(DebugOverlayTest, ClearingTheSaveDataEmptiesTheStoreAndTogglingTheTutorialFlipsItsFlag) {
  ASSERT_EQ(RunKeepingScene(kOpenMenu + "tap DebugToggleTutorial\n", {"--debug"}), 0) << err.str();
  // The second argument is the opposite of the expected value, here and after the next run, so a
  // read that merely hands it back fails the test.
  EXPECT_FALSE(OrinSave::GetInstance()->ReadBool(OrinSave::KEY_BOOL::END_TUTORIAL, true));
  // The next run plays the tutorial; the overlay stands in front of it.
  ASSERT_EQ(RunKeepingScene(kOpenMenu + "tap DebugToggleTutorial\n", {"--debug"}), 0) << err.str();
  EXPECT_TRUE(OrinSave::GetInstance()->ReadBool(OrinSave::KEY_BOOL::END_TUTORIAL, false));
  // The store carries over between the runs: the flag was just seen true, so reading false after
  // this one shows the clearing at work.
  ASSERT_EQ(RunKeepingScene(kOpenMenu + "tap DebugClearSaveData\n", {"--debug"}), 0) << err.str();
  OrinSave& save = *OrinSave::GetInstance();
  EXPECT_FALSE(save.ReadBool(OrinSave::KEY_BOOL::END_TUTORIAL, false)) << "the played tutorial is forgotten";
  EXPECT_FALSE(save.ReadBool(OrinSave::KEY_BOOL::END_REVIEW, true));
  EXPECT_FALSE(save.ReadBool(OrinSave::KEY_BOOL::END_NEW_D100, true));
}

TEST_F(DebugOverlayTest, TheScreenshotSetGoesOnTheTableAndIsBookmarked) {
  ASSERT_EQ(RunScript(kOpenMenu + DumpLine("before.json") + "tap DebugOpenScShoSet\nwait 1\n" + DumpLine(),
                      {"--debug"}),
            0)
      << err.str();
  nlohmann::json before = ReadDump("before.json");
  nlohmann::json after = ReadDump();
  // Both checks compare with the dump taken just before the tap, so they don't depend on the
  // starting dice or bookmarks.
  EXPECT_GT(after["dice"].size(), before["dice"].size());
  EXPECT_EQ(after["bookmarks"].size(), before["bookmarks"].size() + 1);
  EXPECT_EQ(after["favorite"], "on");
}

TEST_F(DebugOverlayTest, TheCaptureButtonHidesTheOverlayAndWritesTheNextFrame) {
  // The tap only asks for the picture; the extra frame is the one that gets written.
  ASSERT_EQ(RunScript(kOpenMenu + "tap DebugCaptureScreen\nframes 1\n" + DumpLine(), {"--debug"}), 0) << err.str();
  EXPECT_EQ(ReadDump()["debug"]["mode"], "HIDE");
  EXPECT_TRUE(std::filesystem::exists(DataFolder() / "Capture" / "capture-0001.png"));
}

TEST_F(DebugOverlayTest, TheTrackingAndTestSuiteButtonsAskTheWrapperAndOpenTheAdaptersPage) {
  ASSERT_EQ(RunKeepingScene(kOpenMenu + "tap DebugAdTracking\ntap DebugMediationTestSuite\n" + DumpLine(), {"--debug"}),
            0)
      << err.str();
  // The request count lives in the running scene's object, which is why this run keeps its
  // program.
  const DiceMain* main = keptProgram->scene()->FindObjectOfType<DiceMain>();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->appTrackingTransparency->requestCount(), 1);
  nlohmann::json state = ReadDump();
  EXPECT_TRUE(HasControl(state, "MediationTestSuiteClose"));
  // The dump leaves out controls that a touch cannot reach, so a covered roll button is missing
  // from the list although its object may still exist.
  EXPECT_FALSE(HasControl(state, "RollButton")) << "the page covers the app";
}

}  // namespace
