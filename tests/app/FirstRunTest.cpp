// The first-run tutorial on a fresh data folder, driven headless through the finger's
// path, and the start after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/Localization.h"
#include "tests/app/ScriptRunFixture.h"

namespace {

// A page's text as the localization tables have it.
std::string Text(const char* language, const char* key) {
  // The tables are loaded before the current language is read, so the lookup below also works when
  // no run has loaded them yet in this process.
  engine::Localization::EnsureLoaded();
  // The language is shared state of the whole process, so it is kept as a copy here and put back
  // after the lookup. A caller can then ask for Japanese text without changing what later code
  // sees.
  std::string previous = engine::Localization::language();
  engine::Localization::SetLanguage(language);
  std::string text = engine::Localization::Get(key);
  engine::Localization::SetLanguage(previous);
  return text;
}
std::string English(const char* key) { return Text("English", key); }

// Tells whether the dump lists a control of that name; an empty list gives false. The tests also
// read absence as a sign of cover: RollButton and MenuButton are missing while the filter lies
// over them. The dump must have a "controls" key, because looking up a missing key in a const json
// object is undefined.
bool HasControl(const nlohmann::json& state, const std::string& name) {
  const auto& controls = state["controls"];
  return std::any_of(controls.begin(), controls.end(), [&](const auto& control) { return control["name"] == name; });
}

// Scripts write "{DUMP name}" where the state is dumped to name.json.
class FirstRunTest : public ScriptRunFixture {
 protected:
  // Expands the markers one at a time, from the front, until none is left. Scripts put the next
  // command right behind the closing brace, as in "{DUMP hand}until roll-ended 30", so the text
  // from DumpLine has to bring its own line end. That text must not contain a marker itself, or
  // the loop would not finish.
  std::string WithDumps(std::string script) const {
    for (std::size_t at = script.find("{DUMP "); at != std::string::npos; at = script.find("{DUMP ")) {
      // A marker needs its closing brace, since both the name and the length to replace are worked
      // out from it.
      std::size_t end = script.find('}', at);
      // "{DUMP " is 6 characters long. For "{DUMP hand}" at 0 the brace is at 10, so the name is
      // the 10 - 0 - 6 = 4 characters from 6, "hand", and 11 characters give way to the line for
      // hand.json.
      script.replace(at, end - at + 1, DumpLine(script.substr(at + 6, end - at - 6) + ".json"));
    }
    return script;
  }
};

// The welcome pages, the roll button's phase with its 3 s wait after the roll's result, the
// camera page.
const std::vector<std::string> kFirstRunOptions = {"--lang", "en", "--camera", "synthetic:still", "--camera-permission",
                                                   "ask"};

// The shared way to the camera step, which tests extend by appending commands. Its waits lie on
// both sides of the 3 s after the roll's result: "waiting" is dumped after 2.8 s, when no page may
// be open yet, and "camera-page" after 2.8 + 0.3 = 3.1 s, when the page must be there. Changing
// the tutorial's delay means changing both waits.
constexpr const char* kToTheCameraPage =
    "frames 2\n"
    "{DUMP welcome}"
    "tap Dialog1Button\n"
    "{DUMP second-page}"
    "tap Dialog1Button\n"
    "{DUMP roll-button}"
    "hold RollButton 1\n"
    "{DUMP thrown}"
    "until roll-ended 30\n"
    "{DUMP rolled}"
    "wait 2.8\n"
    "{DUMP waiting}"
    "wait 0.3\n"
    "{DUMP camera-page}"
    "tap Dialog1Button\n"
    "{DUMP permission}"
    "tap PermissionAllow\n"
    "frames 20\n"
    "{DUMP camera}";

// One run walks the whole path and leaves a dump at each stage. The checks read the dumps after
// the run has ended, in the order of the script, and a second run on the same folder then shows
// what the first one stored.
TEST_F(FirstRunTest, TheTutorialLeadsFromTheWelcomePagesThroughTheRollButtonToTheCameraStep) {
  ASSERT_EQ(RunScript(WithDumps(std::string(kToTheCameraPage) + "tap TutorialSkip\n{DUMP skipped}"), kFirstRunOptions,
                      Data::Fresh),
            0)
      << err.str();
  nlohmann::json welcome = ReadDump("welcome.json");
  EXPECT_EQ(welcome["tutorial"], "intro");
  EXPECT_EQ(welcome["dialog"]["kind"], "1button");
  EXPECT_EQ(welcome["dialog"]["text"], English("TUTORIAL_1"));
  EXPECT_EQ(welcome["dialog"]["buttons"], nlohmann::json::array({"OK"}));
  EXPECT_EQ(welcome["filter"]["dimmed"], true);
  EXPECT_TRUE(HasControl(welcome, "Dialog1Button"));
  EXPECT_FALSE(HasControl(welcome, "RollButton")) << "a touch there lands on the filter";
  // This checks that the tap turned the page, without fixing which text comes second.
  EXPECT_NE(ReadDump("second-page.json")["dialog"]["text"], welcome["dialog"]["text"]);
  EXPECT_EQ(ReadDump("second-page.json")["tutorial"], "intro");

  nlohmann::json rollButton = ReadDump("roll-button.json");
  EXPECT_EQ(rollButton["tutorial"], "rollButton");
  EXPECT_TRUE(rollButton["dialog"].is_null());
  // The whole object is compared, so a further member in the dump's filter would fail this as well
  // as a wrong value.
  EXPECT_EQ(rollButton["filter"], (nlohmann::json{{"open", true}, {"dimmed", true}}))
      << "dimmed: the roll button, in front, is the one control that looks live";
  EXPECT_TRUE(HasControl(rollButton, "TutorialRollButton")) << "the pointer at the roll button";
  EXPECT_TRUE(HasControl(rollButton, "RollButton")) << "lifted above the filter";
  EXPECT_FALSE(HasControl(rollButton, "MenuButton")) << "still under the filter";

  // Dumped straight after the hold, before the script waits for the roll to end, so the dice are
  // still on their way.
  nlohmann::json thrown = ReadDump("thrown.json");
  EXPECT_EQ(thrown["state"], "WAIT_ROLL_END") << "the button reached through the filter threw the dice";
  EXPECT_FALSE(HasControl(thrown, "TutorialRollButton"));
  EXPECT_EQ(thrown["filter"]["dimmed"], false) << "the roll is seen undimmed";
  EXPECT_EQ(ReadDump("rolled.json")["tutorial"], "rollButton");
  EXPECT_TRUE(ReadDump("rolled.json")["dialog"].is_null()) << "the result is not covered";
  EXPECT_EQ(ReadDump("waiting.json")["tutorial"], "rollButton") << "three seconds after the result pass first";
  EXPECT_TRUE(ReadDump("waiting.json")["dialog"].is_null());

  nlohmann::json cameraPage = ReadDump("camera-page.json");
  EXPECT_EQ(cameraPage["tutorial"], "camera");
  EXPECT_EQ(cameraPage["dialog"]["text"], English("TUTORIAL_3"));
  EXPECT_EQ(cameraPage["filter"]["dimmed"], true);

  EXPECT_TRUE(HasControl(ReadDump("permission.json"), "PermissionAllow")) << "the camera's permission is asked";
  nlohmann::json camera = ReadDump("camera.json");
  // The run starts with the permission set to "ask", so this value comes from the tap on
  // PermissionAllow.
  EXPECT_EQ(camera["options"]["cameraPermitted"], true);
  EXPECT_EQ(camera["tutorial"], "camera");
  EXPECT_EQ(camera["filter"], (nlohmann::json{{"open", true}, {"dimmed", true}}));
  EXPECT_TRUE(HasControl(camera, "TutorialSkip"));
  EXPECT_FALSE(HasControl(camera, "RollButton")) << "under the filter";

  nlohmann::json skipped = ReadDump("skipped.json");
  EXPECT_EQ(skipped["tutorial"], "none");
  EXPECT_EQ(skipped["filter"]["open"], false);
  EXPECT_FALSE(HasControl(skipped, "TutorialSkip"));
  EXPECT_EQ(skipped["options"]["motion"], false) << "skipping switches the hand-motion trigger off";

  // The next start has no tutorial.
  ASSERT_EQ(RunScript(WithDumps("frames 2\n{DUMP next-start}"), {}, Data::Fresh), 0) << err.str();
  // No option of this run skips the tutorial, so its absence comes from what the skip in the first
  // run left in the data folder.
  EXPECT_EQ(ReadDump("next-start.json")["tutorial"], "none");
  EXPECT_TRUE(ReadDump("next-start.json")["dialog"].is_null());
}

// Continues from the camera step with a single hand pass and follows the tutorial to its last
// page. The 2.8 s and 0.3 s waits check the three seconds after the hand's roll in the same way as
// after the button's roll.
TEST_F(FirstRunTest, AHandPassingTheCameraRollsTheDiceAndThreeSecondsAfterTheResultTheClosingPagesEndTheTutorial) {
  ASSERT_EQ(RunScript(WithDumps(std::string(kToTheCameraPage) +
                                "hand\n{DUMP hand}until roll-ended 30\nwait 2.8\n{DUMP hand-waiting}wait 0.3\n"
                                "{DUMP closing}tap Dialog1Button\ntap Dialog1Button\n{DUMP last-page}"
                                "tap Dialog1Button\n{DUMP done}"),
                      kFirstRunOptions, Data::Fresh),
            0)
      << err.str();
  nlohmann::json hand = ReadDump("hand.json");
  EXPECT_EQ(hand["state"], "WAIT_ROLL_END") << "the hand threw the dice through the filter";
  EXPECT_EQ(hand["tutorial"], "camera");
  EXPECT_TRUE(HasControl(hand, "TutorialSkip")) << "the way on stays offered until the closing page";
  EXPECT_EQ(hand["filter"]["dimmed"], false);
  EXPECT_EQ(ReadDump("hand-waiting.json")["tutorial"], "camera");
  nlohmann::json closing = ReadDump("closing.json");
  EXPECT_EQ(closing["tutorial"], "closing");
  EXPECT_EQ(closing["dialog"]["text"], English("TUTORIAL_4"));
  EXPECT_FALSE(HasControl(closing, "TutorialSkip"));
  // Two taps lead from TUTORIAL_4 to TUTORIAL_6, so the page between them is passed without a
  // check; the third tap closes the last page and ends the tutorial.
  EXPECT_EQ(ReadDump("last-page.json")["dialog"]["text"], English("TUTORIAL_6"));
  nlohmann::json done = ReadDump("done.json");
  EXPECT_EQ(done["tutorial"], "none");
  EXPECT_TRUE(done["dialog"].is_null());
  EXPECT_EQ(done["filter"]["open"], false);
  EXPECT_EQ(done["options"]["motion"], true) << "played to its end, the hand-motion trigger stays on";

  ASSERT_EQ(RunScript(WithDumps("frames 2\n{DUMP next-start}"), kFirstRunOptions, Data::Fresh), 0) << err.str();
  EXPECT_EQ(ReadDump("next-start.json")["tutorial"], "none");
}

// A hand passing every 3 s: the first pass moves the camera step on, later ones roll
// nothing until the closing pages have been read, and the tutorial reaches the table.
TEST_F(FirstRunTest, AWavingHandRollsOnceInTheCameraStepAndTheClosingPagesStillCome) {
  std::vector<std::string> options = kFirstRunOptions;
  // The options are flag and value pairs found by position: index 3 is the value of "--camera",
  // and index 1, set in the loop, is the value of "--lang". Reordering kFirstRunOptions would
  // break both.
  options[3] = "synthetic:wave";
  for (const char* language : {"en", "ja"}) {
    options[1] = language;
    // The previous language's run played the tutorial to its end in this folder. Without clearing
    // it, the Japanese run would start on the plain table and the first tap on the dialog would
    // find nothing.
    std::filesystem::remove_all(DataFolder(Data::Fresh));
    // The 12 s leave room for a pass of the hand, its roll and the three seconds after the result.
    // At one pass every 3 s about four fall into that time, yet the history may grow by one roll
    // only.
    ASSERT_EQ(RunScript(WithDumps(std::string(kToTheCameraPage) + "wait 12\n{DUMP closing}"
                                  "tap Dialog1Button\ntap Dialog1Button\ntap Dialog1Button\n{DUMP done}"),
                        options, Data::Fresh),
              0)
        << language << ": " << err.str();
    // Read inside the loop, because the next language's run writes dumps of the same names.
    nlohmann::json closing = ReadDump("closing.json");
    EXPECT_EQ(closing["tutorial"], "closing") << language;
    EXPECT_EQ(closing["history"].size(), 2u) << language << ": the roll button's roll and one hand roll";
    nlohmann::json done = ReadDump("done.json");
    EXPECT_EQ(done["tutorial"], "none") << language;
    EXPECT_EQ(done["filter"]["open"], false) << language;
    EXPECT_TRUE(HasControl(done, "MenuButton")) << language;
  }
}

// Touching the pointer alone hides it; the roll button stays in front of the filter.
TEST_F(FirstRunTest, ATapOnTheRollButtonsPointerLeavesTheRollButtonToBePressed) {
  ASSERT_EQ(RunScript(WithDumps("frames 2\ntap Dialog1Button\ntap Dialog1Button\ntap TutorialRollButton\n"
                                "{DUMP pointer}hold RollButton 1\n{DUMP thrown}"),
                      kFirstRunOptions, Data::Fresh),
            0)
      << err.str();
  // Dumped between the tap and the hold, so the pointer is known to be gone before the button is
  // pressed.
  EXPECT_FALSE(HasControl(ReadDump("pointer.json"), "TutorialRollButton"));
  EXPECT_TRUE(HasControl(ReadDump("pointer.json"), "RollButton"));
  EXPECT_EQ(ReadDump("thrown.json")["state"], "WAIT_ROLL_END");
}

// Without the camera (permission denied) no hand can roll: Skip is the way on, and one tap
// during the wait after a hand roll ends the tutorial without the closing pages coming later.
TEST_F(FirstRunTest, WithTheCameraDeniedSkipLeadsToThePlainTableAndNoPageComesAfterIt) {
  // Swaps the answer to the permission question in a copy of the shared script: "PermissionAllow"
  // is 15 characters long and occurs there once. The position is found in a second, equal string,
  // so it holds for the one being changed.
  ASSERT_EQ(RunScript(WithDumps(std::string(kToTheCameraPage).replace(std::string(kToTheCameraPage).find("PermissionAllow"),
                                                                      15, "PermissionDeny") +
                                "wait 5\n{DUMP denied}tap TutorialSkip\nwait 5\n{DUMP skipped}"),
                      kFirstRunOptions, Data::Fresh),
            0)
      << err.str();
  nlohmann::json denied = ReadDump("denied.json");
  // Five seconds have passed, longer than the wait that opens pages elsewhere, and the step has
  // still not moved on by itself.
  EXPECT_EQ(denied["tutorial"], "camera");
  EXPECT_EQ(denied["options"]["cameraPermitted"], false);
  EXPECT_TRUE(HasControl(denied, "TutorialSkip"));
  nlohmann::json skipped = ReadDump("skipped.json");
  EXPECT_EQ(skipped["tutorial"], "none");
  EXPECT_TRUE(skipped["dialog"].is_null());
  EXPECT_TRUE(HasControl(skipped, "RollButton"));

  // The skip above ended the tutorial for this folder, so the second case needs it empty to begin
  // at the welcome pages again.
  std::filesystem::remove_all(DataFolder(Data::Fresh));
  // Skip is tapped directly after the hand, before the three seconds following its result can have
  // passed. The 5 s wait then gives a page that was still due the time to show up.
  ASSERT_EQ(RunScript(WithDumps(std::string(kToTheCameraPage) + "hand\ntap TutorialSkip\nwait 5\n{DUMP after}"),
                      kFirstRunOptions, Data::Fresh),
            0)
      << err.str();
  nlohmann::json after = ReadDump("after.json");
  EXPECT_EQ(after["tutorial"], "none");
  EXPECT_TRUE(after["dialog"].is_null()) << "the wait that the skip cut short opens no page";
  EXPECT_EQ(after["filter"]["open"], false);
}

TEST_F(FirstRunTest, DuringTheCameraStepAShakeDoesNotRollButAHandDoes) {
  // Stored before the run starts, since the run reads its settings from the folder. Writing this
  // one key does not mark the tutorial as played, so the folder still begins with it.
  StoreBoolIn(DataFolder(Data::Fresh), OrinSave::KEY_BOOL::ACCEL_ENABLE, true);
  ASSERT_EQ(RunScript(WithDumps(std::string(kToTheCameraPage) + "until roll-ended 30\nshake 3 0.5\n{DUMP shaken}hand\n{DUMP hand}"),
                      kFirstRunOptions, Data::Fresh),
            0)
      << err.str();
  // Guards the next check: with the shake trigger off, a shake that rolls nothing would prove
  // nothing. The hand that follows shows that a roll was possible at that moment.
  EXPECT_EQ(ReadDump("shaken.json")["options"]["accel"], true);
  EXPECT_EQ(ReadDump("shaken.json")["state"], "DEFAULT") << "the shake trigger waits for the tutorial";
  EXPECT_EQ(ReadDump("hand.json")["state"], "WAIT_ROLL_END");
}

TEST_F(FirstRunTest, ATutorialCutShortByQuittingStartsAgainFromItsFirstPage) {
  // Two taps pass the welcome pages, so the run quits in the roll button's phase. The restart must
  // therefore go back to the intro and not resume there.
  ASSERT_EQ(RunScript(WithDumps("frames 2\ntap Dialog1Button\ntap Dialog1Button\nquit\n"), {}, Data::Fresh), 0)
      << err.str();
  ASSERT_EQ(RunScript(WithDumps("frames 2\n{DUMP again}"), {"--lang", "ja"}, Data::Fresh), 0) << err.str();
  EXPECT_EQ(ReadDump("again.json")["tutorial"], "intro");
  // The command line takes "ja" where the localization tables are asked for "Japanese".
  EXPECT_EQ(ReadDump("again.json")["dialog"]["text"], Text("Japanese", "TUTORIAL_1"));
}

TEST_F(FirstRunTest, ATapOnAControlUnderTheWelcomeDialogFailsNamingWhatCoversIt) {
  // The tap is the script's first line, which is the line number expected in the message below.
  EXPECT_EQ(RunScript("tap RollButton\n", kFirstRunOptions, Data::Fresh), Program::kExitFailed);
  EXPECT_NE(err.str().find("line 1: RollButton is covered by Filter"), std::string::npos) << err.str();
}

// What --skip-tutorial stores is what the tutorial's last page stores: this run and every
// later one start on the plain table.
TEST_F(FirstRunTest, SkipTutorialStartsAFreshFolderOnThePlainTableForGood) {
  ASSERT_EQ(RunScript(WithDumps("frames 2\n{DUMP skipped}"), {"--skip-tutorial"}, Data::Fresh), 0) << err.str();
  nlohmann::json skipped = ReadDump("skipped.json");
  EXPECT_EQ(skipped["tutorial"], "none");
  EXPECT_TRUE(skipped["dialog"].is_null());
  EXPECT_TRUE(HasControl(skipped, "RollButton"));
  // Run without --skip-tutorial, so the plain table here can come only from what the run before
  // stored.
  ASSERT_EQ(RunScript(WithDumps("frames 2\n{DUMP later}"), {}, Data::Fresh), 0) << err.str();
  EXPECT_EQ(ReadDump("later.json")["tutorial"], "none");
}

// The demonstration roll on a folder that has never run rolls on the plain table and leaves
// the tutorial to the first run a person sees.
TEST_F(FirstRunTest, DemoOnAFreshFolderRollsOnThePlainTableAndLeavesTheTutorialForLater) {
  // Kept in a named string because argv holds a bare pointer into it, which must stay valid until
  // Program::Main returns.
  std::string data = DataFolder(Data::Fresh).string();
  std::vector<const char*> argv = {"dice-table", "--data-dir", data.c_str(), "--demo"};
  ASSERT_EQ(Program::Main(static_cast<int>(argv.size()), argv.data(), out, err), 0) << err.str();
  EXPECT_NE(out.str().find("total: "), std::string::npos) << out.str();
  ASSERT_EQ(RunScript(WithDumps("frames 2\n{DUMP after-demo}"), kFirstRunOptions, Data::Fresh), 0) << err.str();
  // The same folder now starts without --demo and still opens on the intro, so the demonstration
  // did not store the tutorial as played.
  EXPECT_EQ(ReadDump("after-demo.json")["tutorial"], "intro");
}

}  // namespace
