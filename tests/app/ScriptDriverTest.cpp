// The script driver: reading scripts, and driving the real table headless through the
// finger's path, with failures that name their line.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Program.h"
#include "app/ScriptDriver.h"
#include "tests/app/ScriptRunFixture.h"
#include "engine/render/OffscreenContext.h"
#include "engine/resources/Image.h"
#include "tests/TestNames.h"

namespace {

using Op = ScriptDriver::Op;

// Sixteen lines of script give fourteen commands, since the comment and the blank line produce
// none. The indices below count commands, while `line` counts lines of the text, so the two drift
// apart.
TEST(ScriptParseTest, ReadsEveryCommandWithItsLine) {
  ScriptDriver::Parsed parsed = ScriptDriver::Parse(
      "# a comment line\n"
      "wait 0.5\n"
      "frames 3   # trailing comment\n"
      "\n"
      "press RollButton\n"
      "hold die:2 1.5\n"
      "release @10,20\n"
      "tap RollButton\n"
      "drag die:1 -40 120 0.25\n"
      "until roll-ended\n"
      "until state=WAIT_ROLL_END 2\n"
      "until visible:TotalLabel 4\n"
      "set 2d20:dia:blue, d4\n"
      "screenshot out/my shot#1.png\n"
      "dump state.json\n"
      "quit\n");
  // Stops here on a parse error, and the size check below does the same, because the indexing that
  // follows would otherwise read past the end.
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  const auto& c = parsed.commands;
  ASSERT_EQ(c.size(), 14u);
  EXPECT_EQ(c[0].op, Op::Wait);
  EXPECT_EQ(c[0].line, 2);
  EXPECT_FLOAT_EQ(c[0].seconds, 0.5f);
  EXPECT_EQ(c[1].frames, 3);
  EXPECT_EQ(c[2].line, 5);
  EXPECT_EQ(c[2].target, "RollButton");
  EXPECT_EQ(c[3].target, "die:2");
  EXPECT_FLOAT_EQ(c[3].seconds, 1.5f);
  EXPECT_EQ(c[4].target, "@10,20");
  EXPECT_EQ(c[6].op, Op::Drag);
  EXPECT_FLOAT_EQ(c[6].offset.x, -40.0f);
  EXPECT_FLOAT_EQ(c[6].offset.y, 120.0f);
  EXPECT_FLOAT_EQ(c[6].seconds, 0.25f);
  EXPECT_EQ(c[7].condition, ScriptDriver::Condition::RollEnded);
  // No timeout is written after `roll-ended`, so the parser fills in the default; the next `until`
  // carries its own 2.
  EXPECT_FLOAT_EQ(c[7].seconds, ScriptDriver::kDefaultUntilTimeout);
  EXPECT_EQ(c[8].condition, ScriptDriver::Condition::State);
  EXPECT_EQ(c[8].argument, "WAIT_ROLL_END");
  EXPECT_FLOAT_EQ(c[8].seconds, 2.0f);
  EXPECT_EQ(c[9].condition, ScriptDriver::Condition::Visible);
  EXPECT_EQ(c[9].target, "TotalLabel");
  EXPECT_EQ(c[10].op, Op::Set);
  // `2d20:dia:blue, d4` unfolds to one entry per die, two d20 and then the d4 at index 2; the
  // space after the comma is accepted.
  ASSERT_EQ(c[10].dice.size(), 3u);
  EXPECT_EQ(c[10].dice[2].type, DiceResourceData::TYPE::d4);
  // A path may hold a space and a `#` inside a word, whereas the `#` after spaces on the `frames`
  // line starts a comment. Splitting paths at blanks or cutting at any `#` would break this.
  EXPECT_EQ(c[11].argument, "out/my shot#1.png");
  EXPECT_EQ(c[12].argument, "state.json");
  EXPECT_EQ(c[13].op, Op::Quit);
}

TEST(ScriptParseTest, ReadsTheWheelAndAHeldKey) {
  ScriptDriver::Parsed parsed = ScriptDriver::Parse("scroll UP\nscroll DOWN\nkey-hold Ctrl 0.5\n");
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  const auto& c = parsed.commands;
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[0].op, Op::Scroll);
  EXPECT_GT(c[0].g, 0.0f);
  EXPECT_LT(c[1].g, 0.0f);
  EXPECT_EQ(c[2].op, Op::KeyHold);
  // A held key keeps its name in `target` and its length in `seconds`, the same fields that `hold`
  // uses for a control.
  EXPECT_EQ(c[2].target, "Ctrl");
  EXPECT_FLOAT_EQ(c[2].seconds, 0.5f);
}

struct BadLine {
  // Becomes the test's name through the generator below, so it must be unique in the list and made
  // of letters and digits.
  const char* name;
  const char* script;
  // A fragment of the expected message, not the whole of it. Cases that spell out `line N:` pin
  // the line number too; the others pin just the wording.
  const char* error;
};

class ScriptParseErrorTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptParseErrorTest, NamesTheLineAndTheFault) {
  ScriptDriver::Parsed parsed = ScriptDriver::Parse(GetParam().script);
  EXPECT_FALSE(parsed.ok());
  // Searches for the fragment anywhere in the error, and prints the full error when it is absent.
  EXPECT_NE(parsed.error.find(GetParam().error), std::string::npos) << parsed.error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptParseErrorTest,
    ::testing::Values(BadLine{"UnknownCommand", "wait 1\njump 3\n", "line 2: unknown command 'jump'"},
                      BadLine{"WaitWithoutTime", "wait\n", "line 1: wait: expects 'wait SECONDS'"},
                      BadLine{"NegativeWait", "wait -1\n", "line 1: wait: needs seconds from 0 to 3600"},
                      BadLine{"WaitOfYears", "wait 1e9\n", "line 1: wait: needs seconds from 0 to 3600"},
                      BadLine{"HoldOfHours", "hold RollButton 4000\n", "line 1: hold: needs seconds from 0 to 3600"},
                      BadLine{"DragOfYears", "drag die:1 10 10 1e9\n", "line 1: drag: needs seconds from 0 to 3600"},
                      BadLine{"UntilOfYears", "until roll-ended 1e9\n", "needs a timeout in seconds from 0 to 3600"},
                      BadLine{"FramesOfDays", "frames 99999999\n", "frames from 0 to 216000"},
                      BadLine{"FractionOfAFrame", "# x\n\nframes 2.5\n", "line 3: frames"},
                      BadLine{"PressWithoutTarget", "press\n", "line 1: press: expects 'press TARGET'"},
                      BadLine{"DieZero", "tap die:0\n", "die:N needs a die number"},
                      BadLine{"PixelWithOneNumber", "tap @12\n", "@X,Y needs two pixel numbers"},
                      BadLine{"HoldWithoutTime", "hold RollButton\n", "hold TARGET SECONDS"},
                      BadLine{"DragOffsetNotANumber", "drag die:1 10 x 0.2\n", "pixel offsets"},
                      BadLine{"UntilWithoutCondition", "until\n", "until CONDITION [TIMEOUT]"},
                      BadLine{"UnknownState", "until state=FLYING\n", "unknown state 'FLYING'"},
                      BadLine{"UnknownCondition", "until resting\n", "unknown condition 'resting'"},
                      BadLine{"TimeoutNotANumber", "until roll-ended soon\n", "timeout in seconds"},
                      BadLine{"DumpWithoutPath", "dump\n", "line 1: dump: expects a file path"},
                      BadLine{"QuitWithWords", "quit now\n", "expects 'quit'"},
                      BadLine{"SetWithoutDice", "set\n", "line 1: set: expects dice"},
                      BadLine{"SetWithTrailingPlus", "set 2d6+\n", "an empty entry"},
                      BadLine{"SetOutsideTheCatalog", "set 2d6:normal:white:x10\n", "not a die of the catalog"},
                      BadLine{"KeyWithoutName", "key\n", "line 1: key: expects 'key NAME'"},
                      BadLine{"UnknownKey", "key F13\n", "unknown key 'F13'"},
                      BadLine{"ScrollSideways", "scroll LEFT\n", "expects UP or DOWN"},
                      BadLine{"KeyHoldWithoutTime", "key-hold Ctrl\n", "expects 'key-hold NAME SECONDS'"},
                      BadLine{"KeyHoldOfHours", "key-hold Ctrl 4000\n", "needs seconds from 0 to 3600"},
                      BadLine{"RandomWithoutCount", "random\n", "expects 'random N [SEED]'"},
                      BadLine{"RandomOfNone", "random 0\n", "a number of actions from 1 to 1000000"},
                      BadLine{"RandomSeedNotANumber", "random 5 x\n", "a seed from 0 to 4294967295"}),
    [](const ::testing::TestParamInfo<BadLine>& param) { return std::string(param.param.name); });

// Load reports failure through the same `Parsed` result as a syntax error, so a caller has one
// place to check; the path has to appear in the message.
TEST(ScriptParseTest, AMissingFileIsAnError) {
  ScriptDriver::Parsed parsed = ScriptDriver::Load("/nonexistent/script.txt");
  EXPECT_FALSE(parsed.ok());
  EXPECT_NE(parsed.error.find("/nonexistent/script.txt"), std::string::npos);
}

// A folder, or a device that never ends, is refused at once and by name.
TEST(ScriptParseTest, AFolderOrAnEndlessDeviceIsRefused) {
  // Reading `/dev/zero` to its end would never return, so the refusal cannot depend on having read
  // the content.
  for (const char* path : {"/tmp", "/dev/zero"}) {
    ScriptDriver::Parsed parsed = ScriptDriver::Load(path);
    EXPECT_FALSE(parsed.ok()) << path;
    // `rfind(path, 0)` can match at position 0 alone, which makes this a starts-with test: the
    // message opens with the path.
    EXPECT_EQ(parsed.error.rfind(path, 0), 0u) << parsed.error;
  }
  EXPECT_NE(ScriptDriver::Load("/dev/zero").error.find("a device, not a regular file"), std::string::npos);
}

// A named pipe in the script's place is refused without waiting for a writer.
TEST(ScriptParseTest, ANamedPipeIsRefusedAtOnce) {
  // The process id keeps test processes running side by side from colliding on one name; mkfifo
  // fails if the name already exists.
  std::filesystem::path pipe = std::filesystem::temp_directory_path() / ("script-pipe-" + std::to_string(::getpid()));
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // Opening a pipe for reading normally blocks until someone opens it for writing, and nobody does
  // here. A Load that simply opened the path would hang this test instead of failing it.
  ScriptDriver::Parsed parsed = ScriptDriver::Load(pipe);
  // The result already holds its error text, so the pipe can go before the check, and a failed
  // expectation leaves nothing behind in the temporary folder.
  std::filesystem::remove(pipe);
  EXPECT_NE(parsed.error.find("a named pipe, not a regular file"), std::string::npos) << parsed.error;
}

using ScriptRunTest = ScriptRunFixture;

// There is no name field: the test's name is made from the script text, so two cases need scripts
// that yield different names.
struct FailingStep {
  const char* script;
  const char* error;
};

class ScriptFailureTest : public ScriptRunTest, public ::testing::WithParamInterface<FailingStep> {};

TEST_P(ScriptFailureTest, StopsWithTheLineAndANonZeroExit) {
  // The exit code is the same whether the script does not parse, as with `bogus`, or a step fails
  // while the scene runs, as with `tap NoSuchButton`.
  EXPECT_EQ(RunScript(GetParam().script), Program::kExitFailed);
  EXPECT_NE(err.str().find(GetParam().error), std::string::npos) << err.str();
}

// Most of these lines parse well and fail only against the running table: a third die where two
// lie, a pixel beyond the screen, a hidden control. The press and release cases show that the
// finger's state carries over from one command to the next.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptFailureTest,
    ::testing::Values(
        FailingStep{"frames 2\ntap NoSuchButton\n", "line 2: unknown target 'NoSuchButton'"},
        FailingStep{"until roll-ended\n# three dice?\ntap die:3\n", "line 3: target die:3: the table holds 2 dice"},
        FailingStep{"frames 1\npress @600,10\n", "line 2: target @600,10 is outside the screen"},
        FailingStep{"frames 1\nrelease RollButton\n", "line 2: release without a press"},
        FailingStep{"press RollButton\npress RollButton\n", "line 2: the finger is already down"},
        FailingStep{"until roll-ended\n\nuntil state=ROLLING 0.5\n", "line 3: until: condition not met within 0.5 s"},
        FailingStep{"frames 1\nbogus\n", "line 2: unknown command 'bogus'"},
        FailingStep{"frames 2\ntap PickerBack\n", "line 2: target PickerBack is hidden"},
        FailingStep{"until roll-ended\ntap DiceButton_d6\nwait 0.4\ntap d6diablacknumber\n",
                    "line 4: target d6diablacknumber is off screen (outside its scroll window"}),
    [](const ::testing::TestParamInfo<FailingStep>& c) { return TestNameFromText(c.param.script); });

TEST_F(ScriptRunTest, AFailedStepStopsTheRunBeforeTheNextOne) {
  // The file can come only from the second command, so its absence shows that the run ended at the
  // failed tap; the exit code alone would not tell.
  std::filesystem::path dump = folder / "never.json";
  EXPECT_EQ(RunScript("tap Nowhere\ndump " + dump.string() + "\n"), Program::kExitFailed);
  EXPECT_FALSE(std::filesystem::exists(dump));
}

// A scroll window is aimed at its window, which stays on screen while what it scrolls moves:
// the strip is swiped by name again and again.
TEST_F(ScriptRunTest, AScrolledStripIsSwipedByNameAgain) {
  // The screen slides up from under the banner: the strip takes a finger once it stands.
  ASSERT_EQ(RunScript("until roll-ended 60\ntap BookmarkButton\nuntil visible:BookmarkStrip 2\nwait 0.5\n"
                      "drag BookmarkStrip -300 0 0.3\ndrag BookmarkStrip -300 0 0.3\ndrag BookmarkStrip 300 0 0.3\n"
                      "until visible:BookmarkStrip 1\nquit\n"),
            0)
      << err.str();
}

TEST_F(ScriptRunTest, WaitAndFramesAdvanceTheSceneByFixedFrames) {
  std::filesystem::path dump = folder / "state.json";
  ASSERT_EQ(RunScript("frames 10\nwait 0.5\ndump " + dump.string() + "\n"), 0) << err.str();
  std::ifstream in(dump);
  nlohmann::json state = nlohmann::json::parse(in);
  // Ten frames plus half a second at sixty frames a second, 10 + 30 = 40. The dump itself must add
  // no frame, or the count would be off.
  EXPECT_EQ(state["frame"], 40);
}

TEST_F(ScriptRunTest, SetReplacesTheTableDiceAndStoresThem) {
  std::filesystem::path dump = folder / "state.json";
  ASSERT_EQ(RunScript("until roll-ended\nset d20:dia:black, 2d10:normal:red:x10\nuntil roll-ended\ndump " + dump.string() +
                      "\n"),
            0)
      << err.str();
  nlohmann::json state = nlohmann::json::parse(std::ifstream(dump));
  // One d20 and two d10 make three, in the order written, so index 1 below is the first of the
  // d10.
  ASSERT_EQ(state["dice"].size(), 3u);
  EXPECT_EQ(state["dice"][0]["type"], "d20");
  EXPECT_EQ(state["dice"][0]["matType"], "dia");
  EXPECT_EQ(state["dice"][1]["fontType"], "x10");
  // The faces fall by chance, so the test compares the total with the sum of what the dice count
  // for, not with a fixed number.
  int sum = 0;
  for (const auto& die : state["dice"]) sum += die["counted"].get<int>();
  EXPECT_EQ(state["total"], sum);

  // The next start stands the same dice: the set went through the table's own store.
  ASSERT_EQ(RunScript("until roll-ended\ndump " + dump.string() + "\n"), 0) << err.str();
  EXPECT_EQ(nlohmann::json::parse(std::ifstream(dump))["dice"].size(), 3u);
}

TEST_F(ScriptRunTest, SetAsTheFirstLineWaitsForTheStartUpBuildAndLeavesOnlyItsDice) {
  std::filesystem::path dump = folder / "state.json";
  // No `until` comes before `set`, so it arrives while the table is still putting out its starting
  // dice. Replacing them too early could leave those dice lying among the new ones.
  ASSERT_EQ(RunScript("set 3d4:normal:red\nuntil roll-ended\ndump " + dump.string() + "\n"), 0) << err.str();
  nlohmann::json state = nlohmann::json::parse(std::ifstream(dump));
  // Exactly three: starting dice left behind would raise the count, and the type check below would
  // catch a mixed table.
  ASSERT_EQ(state["dice"].size(), 3u);
  for (const auto& die : state["dice"]) EXPECT_EQ(die["type"], "d4");
}

TEST_F(ScriptRunTest, VisibleWaitsForAShownObjectOnScreen) {
  EXPECT_EQ(RunScript("until visible:RollButton 0.1\nuntil visible:TotalLabel 0.1\n"), 0) << err.str();
  // An unknown name is not an error for `until visible:`, unlike for `tap`: the condition just
  // stays unmet and the step fails when its time runs out.
  EXPECT_EQ(RunScript("frames 1\nuntil visible:NoSuchPanel 0.2\n"), Program::kExitFailed);
  EXPECT_NE(err.str().find("line 2: until: condition not met within 0.2 s"), std::string::npos) << err.str();
}

TEST_F(ScriptRunTest, DraggingADieFlicksItAcrossTheTable) {
  std::filesystem::path before = folder / "before.json";
  std::filesystem::path flying = folder / "flying.json";
  std::filesystem::path after = folder / "after.json";
  // Three dumps frame the throw: at rest, 0.1 s after the table enters WAIT_ROLL_END, and after
  // the roll. If the drag failed to start a roll, the one-second `until` would stop the script and
  // the exit code would show it.
  ASSERT_EQ(RunScript("until roll-ended\ndump " + before.string() + "\ndrag die:1 0 -300 0.15\nuntil state=WAIT_ROLL_END 1\n" +
                      "wait 0.1\ndump " + flying.string() + "\nuntil roll-ended\ndump " + after.string() + "\n"),
            0)
      << err.str();
  nlohmann::json a = nlohmann::json::parse(std::ifstream(before));
  nlohmann::json f = nlohmann::json::parse(std::ifstream(flying));
  nlohmann::json b = nlohmann::json::parse(std::ifstream(after));
  // Scripts number dice from 1 but the dump's array starts at 0, so `die:1` is index 0 here. A
  // position is x, y, z, with height at index 1.
  auto position = [](const nlohmann::json& state, int die) { return state["dice"][die]["position"]; };
  EXPECT_GT(position(f, 0)[1].get<float>(), position(a, 0)[1].get<float>() + 1.0f) << "the flicked die is thrown up";
  // Measures across the table from x and z only; height is checked above, and a die thrown
  // straight up must not pass as one that travelled.
  float moved = std::hypot(position(f, 0)[0].get<float>() - position(a, 0)[0].get<float>(),
                           position(f, 0)[2].get<float>() - position(a, 0)[2].get<float>());
  EXPECT_GT(moved, 0.5f) << "the flicked die travels";
  EXPECT_EQ(b["state"], "DEFAULT");
}

TEST_F(ScriptRunTest, ScreenshotShowsTheDiceWhereTheDumpSaysTheyAre) {
  // Drawing a picture needs a graphics context, so a machine without one skips this test with the
  // reason instead of failing.
  if (!engine::OffscreenContext::MakeCurrent()) GTEST_SKIP() << engine::OffscreenContext::lastError();
  std::filesystem::path picture = folder / "shots" / "table.png";
  std::filesystem::path dump = folder / "state.json";
  // No wait stands between the screenshot and the dump, so both describe the same resting dice;
  // the screen size given here is the one the picture must have.
  ASSERT_EQ(RunScript("until roll-ended\nscreenshot " + picture.string() + "\ndump " + dump.string() + "\n",
                      {"--screen", "360x640"}),
            0)
      << err.str();
  std::ifstream file(picture, std::ios::binary);
  // The extra parentheses around the first iterator are needed: without them the line would
  // declare a function instead of building a vector.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::shared_ptr<engine::Image> image = engine::Image::Decode(bytes);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width(), 360);
  EXPECT_EQ(image->height(), 640);

  // White dice on green felt: many light pixels around each die's screen point, none in
  // the felt's corner.
  auto lightPixelsAround = [&](int cx, int cy, int radius) {
    int light = 0;
    // The square is clipped to the picture, so a die near an edge cannot lead to reads outside the
    // pixels. A radius of 10 covers at most 20 by 20, or 400 pixels.
    for (int y = std::max(0, cy - radius); y < std::min(image->height(), cy + radius); ++y) {
      for (int x = std::max(0, cx - radius); x < std::min(image->width(), cx + radius); ++x) {
        const std::uint8_t* p = image->Pixel(x, y);
        // All three channels must be bright, so a strong green alone does not count as light.
        if (p[0] > 170 && p[1] > 170 && p[2] > 170) ++light;
      }
    }
    return light;
  };
  nlohmann::json state = nlohmann::json::parse(std::ifstream(dump));
  ASSERT_EQ(state["dice"].size(), 2u);
  for (const auto& die : state["dice"]) {
    // Checked before indexing, since the pixel below is taken from this array.
    ASSERT_TRUE(die["screen"].is_array());
    // More than 40 of at most 400 pixels, about a tenth, which leaves room for dots and shading on
    // the die.
    EXPECT_GT(lightPixelsAround(die["screen"][0].get<int>(), die["screen"][1].get<int>(), 10), 40) << die.dump();
  }
  // The counter-check: centre 10,10 with radius 10 covers pixels 0 to 19 both ways. Without it, a
  // picture that was white all over would pass the test above.
  EXPECT_EQ(lightPixelsAround(10, 10, 10), 0);
}

}  // namespace
