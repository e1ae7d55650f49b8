// The program end to end, headless, through its command line: a scripted roll through the
// roll button, failing steps, determinism and the demo roll.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Program.h"
#include "app/TableScene.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Localization.h"
#include "tests/app/FinishedTutorial.h"
#include "tests/TestNames.h"

namespace {

// Gives each test a temporary folder of its own and runs the program inside the test's process, so
// its streams and global state can be looked at afterwards. Runs with the same data name share one
// store, which is how a restart is tested; runs with different names know nothing of each other.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "dice-program-XXXXXX").string();
    // mkdtemp writes the real name over the X's, so it needs the string's own buffer; the folder
    // is taken from it only after the call has succeeded.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // The unnamed stream is closed at the end of its statement, so the text is on disk before the
  // path is handed out.
  std::filesystem::path WriteScript(const std::string& name, const std::string& text) {
    std::filesystem::path path = folder / name;
    std::ofstream(path) << text;
    return path;
  }

  // Runs the program on a data folder of that name and its own streams; a new folder starts
  // as one whose first-run tutorial has been played.
  int Run(std::vector<std::string> arguments, const std::string& dataName = "data") {
    if (!std::filesystem::exists(folder / dataName)) FinishTutorialIn(folder / dataName);
    // The program's name goes first, where argv[0] belongs, and the test's own arguments come
    // last.
    arguments.insert(arguments.begin(), {"dice-table", "--data-dir", (folder / dataName).string()});
    std::vector<const char*> argv;
    // The pointers refer to the strings inside arguments, so that vector must not change from here
    // until the program returns.
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    // Both streams are emptied on each call: after two runs only the second one's output can be
    // read.
    out.str("");
    err.str("");
    return Program::Main(static_cast<int>(argv.size()), argv.data(), out, err);
  }

  // If the run wrote no dump, the parser throws on the empty stream and the test fails there.
  nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
  }

  std::filesystem::path folder;
  std::ostringstream out;
  std::ostringstream err;
};

// The first wait lets the start-up result arrive before the button is pressed, which is why the
// history holds two entries later. {DUMP} is a placeholder, and WithDump has to fill it before the
// script is written.
constexpr const char* kRollScript =
    "# the table's first result, then one roll through the button\n"
    "until roll-ended\n"
    "press RollButton\n"
    "until state=ROLLING 1\n"
    "wait 0.4\n"
    "release RollButton\n"
    "until state=WAIT_ROLL_END 1\n"
    "until roll-ended 30\n"
    "dump {DUMP}\n"
    "quit\n";

// The six-sided die's face directions in its own axes, face n at n - 1, as a reader of the
// dump would take them from the face table.
const engine::Vector3 kD6Faces[] = {{0, 0, 1}, {0, -1, 0}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}};

// The die's own direction that points up in the world, from the dump's rotation.
engine::Vector3 LocalUp(const nlohmann::json& rotation) {
  engine::Quaternion q(rotation[0].get<float>(), rotation[1].get<float>(), rotation[2].get<float>(),
                       rotation[3].get<float>());
  // The inverse rotation carries the world's up into the die's own axes, where it can be compared
  // with the face table: a result of (0, 1, 0) matches the entry at index 4, face 5.
  return engine::Quaternion::Inverse(q) * engine::Vector3::up();
}

std::string WithDump(std::string script, const std::filesystem::path& dump) {
  // Replaces the first {DUMP}, six characters long. The script must contain it: otherwise find
  // returns npos and replace throws.
  script.replace(script.find("{DUMP}"), 6, dump.string());
  return script;
}

TEST_F(ProgramTest, ScriptedRollThroughTheButtonEndsWithTheCountedTotalShown) {
  // Nothing here creates the folder "out", so the dump step has to do it.
  std::filesystem::path dump = folder / "out" / "roll.json";
  std::filesystem::path script = WriteScript("roll.txt", WithDump(kRollScript, dump));
  ASSERT_EQ(Run({"--headless", "--script", script.string()}), 0) << err.str();

  nlohmann::json state = ReadJson(dump);
  EXPECT_EQ(state["state"], "DEFAULT");
  ASSERT_EQ(state["dice"].size(), 2u);
  int sum = 0;
  for (const auto& die : state["dice"]) {
    EXPECT_EQ(die["type"], "d6");
    EXPECT_EQ(die["fontType"], "dots");
    EXPECT_TRUE(die["rest"].get<bool>());
    EXPECT_GE(die["value"].get<int>(), 1);
    EXPECT_EQ(die["counted"], die["value"]);
    EXPECT_TRUE(die["screen"].is_array()) << "a resting die is on screen";
    int value = die["value"].get<int>();
    // The value is an index into the face table in the next check, so a wrong one has to stop the
    // test first.
    ASSERT_TRUE(value >= 1 && value <= 6);
    // For two unit vectors the dot product is the cosine of the angle, so 0.9 allows a tilt of
    // about 25 degrees. The other faces are at least 90 degrees away and cannot pass.
    EXPECT_GT(engine::Vector3::Dot(LocalUp(die["rotation"]), kD6Faces[value - 1]), 0.9f)
        << "the rotation in the dump shows the face read on top";
    sum += die["counted"].get<int>();
  }
  EXPECT_EQ(state["total"], sum);
  EXPECT_EQ(state["label"], std::to_string(sum));
  ASSERT_EQ(state["history"].size(), 2u) << "the start-up result and the roll";
  EXPECT_EQ(state["history"][0]["total"], sum) << "newest first";
  EXPECT_EQ(state["history"][0]["name"], "2D6");
  EXPECT_EQ(state["history"][0]["values"].size(), 2u);
  ASSERT_EQ(state["bookmarks"].size(), 2u) << "the first-start bookmarks";
  EXPECT_EQ(state["bookmarks"][0]["name"], "D100");
  EXPECT_EQ(state["bookmarks"][1]["id"], "ID_DiceListD01001D11001");
  // Looked up by name, so the test does not depend on the order of the controls.
  auto button = std::find_if(state["controls"].begin(), state["controls"].end(),
                             [](const nlohmann::json& control) { return control["name"] == "RollButton"; });
  ASSERT_NE(button, state["controls"].end()) << state["controls"].dump();
  // Screen y grows downward, and 480 is the middle of a screen 960 pixels high.
  EXPECT_GT((*button)["screen"][1].get<float>(), 480.0f) << "the roll button sits in the lower half";
}

// Each run gets its own data folder. On a shared one the second would start from what the first
// had stored, and the dumps could differ for that reason alone.
TEST_F(ProgramTest, TheSameScriptAndSeedGiveTheSameDump) {
  std::filesystem::path first = folder / "first.json";
  std::filesystem::path second = folder / "second.json";
  ASSERT_EQ(Run({"--headless", "--seed", "7", "--script", WriteScript("a.txt", WithDump(kRollScript, first)).string()},
                "data-a"),
            0)
      << err.str();
  ASSERT_EQ(Run({"--headless", "--seed", "7", "--script", WriteScript("b.txt", WithDump(kRollScript, second)).string()},
                "data-b"),
            0)
      << err.str();
  EXPECT_EQ(ReadJson(first), ReadJson(second));

  std::filesystem::path other = folder / "other.json";
  ASSERT_EQ(Run({"--headless", "--seed", "8", "--script", WriteScript("c.txt", WithDump(kRollScript, other)).string()},
                "data-c"),
            0)
      << err.str();
  // Only the dice are compared, since other parts of the dump need not depend on the seed.
  EXPECT_NE(ReadJson(other)["dice"], ReadJson(first)["dice"]) << "a different seed gives a different throw";
}

// Every start of a run could be the one the review question comes on: a demo never waits
// on it, and leaves the count of starts as it was.
TEST_F(ProgramTest, TheDemoRollsOnEveryStartAndLeavesTheReviewQuestionAlone) {
  for (int boots = 0; boots < 6; ++boots) {
    SCOPED_TRACE(boots);
    std::filesystem::remove_all(folder / "data");
    // The folder is prepared here and not left to Run, because the count of starts has to be in it
    // before the program runs. Run finds the folder in place and leaves it as it is.
    FinishTutorialIn(folder / "data");
    WithSaveIn(folder / "data", [&](OrinSave& save) { save.WriteInt(OrinSave::KEY_INT::BOOT_COUNT, boots); });
    ASSERT_EQ(Run({"--demo"}), 0) << err.str();
    EXPECT_NE(out.str().find("total: "), std::string::npos) << out.str();
    // The fallback of -1 tells a lost entry from a stored 0.
    WithSaveIn(folder / "data", [&](OrinSave& save) { EXPECT_EQ(save.ReadInt(OrinSave::KEY_INT::BOOT_COUNT, -1), boots); });
  }
}

TEST_F(ProgramTest, DemoPrintsEachFaceAndTheTotal) {
  ASSERT_EQ(Run({"--demo"}), 0) << err.str();
  std::istringstream lines(out.str());
  std::string line;
  int dice = 0;
  int sum = 0;
  // No sum of dice can be -1, so a missing total line fails the checks at the end.
  int total = -1;
  while (std::getline(lines, line)) {
    if (line.starts_with("die ")) {
      ++dice;
      EXPECT_NE(line.find("d6 normal white dots shows "), std::string::npos) << line;
      // "counts " is seven characters long, as is "total: " below; stoi then reads the digits and
      // stops at whatever follows them.
      sum += std::stoi(line.substr(line.find("counts ") + 7));
    } else if (line.starts_with("total: ")) {
      total = std::stoi(line.substr(7));
    }
  }
  EXPECT_EQ(dice, 2) << out.str();
  EXPECT_EQ(total, sum) << out.str();
  EXPECT_GE(total, 2);
}

TEST_F(ProgramTest, SetStandsTheGivenDiceAtStart) {
  std::filesystem::path dump = folder / "state.json";
  std::filesystem::path script = WriteScript("s.txt", "until roll-ended\ndump " + dump.string() + "\n");
  // The entry 3d4 stands for three dice, so with the d12 there are four: the d12 at index 0 and
  // the d4s at 1 to 3.
  ASSERT_EQ(Run({"--headless", "--set", "d12:normal:green,3d4:dia:yellow", "--script", script.string()}), 0) << err.str();
  nlohmann::json state = ReadJson(dump);
  ASSERT_EQ(state["dice"].size(), 4u);
  EXPECT_EQ(state["dice"][0]["type"], "d12");
  EXPECT_EQ(state["dice"][0]["color"], "green");
  EXPECT_EQ(state["dice"][3]["type"], "d4");
  EXPECT_EQ(state["dice"][3]["matType"], "dia");
  EXPECT_EQ(state["state"], "DEFAULT");
}

TEST_F(ProgramTest, FramesRunsThatManyFramesHeadless) {
  std::filesystem::path dump = folder / "state.json";
  // Without a script, the frame limit is what ends the run.
  ASSERT_EQ(Run({"--headless", "--frames", "12"}), 0) << err.str();
  ASSERT_EQ(Run({"--headless", "--frames", "12", "--script", WriteScript("d.txt", "frames 20\ndump " + dump.string()).string()}),
            0);
  EXPECT_FALSE(std::filesystem::exists(dump)) << "the frame limit ends the run before the dump";
  EXPECT_NE(err.str().find("the run ended after 12 frames, at line 1 of the script"), std::string::npos) << err.str();
}

// The language is global to the process and stays readable after the run. The second run shows
// that a new start replaces the first one's choice.
TEST_F(ProgramTest, LangSelectsTheTextsLanguage) {
  ASSERT_EQ(Run({"--headless", "--frames", "2", "--lang", "ja"}), 0) << err.str();
  EXPECT_EQ(engine::Localization::language(), "Japanese");
  ASSERT_EQ(Run({"--headless", "--frames", "2", "--lang", "en"}), 0) << err.str();
  EXPECT_EQ(engine::Localization::language(), "English");
}

// A command line the program turns down, and a piece of the text it must print; the message is
// searched for, not compared whole.
struct Refused {
  std::vector<std::string> arguments;
  const char* message;
};

class ProgramRefusalTest : public ProgramTest, public ::testing::WithParamInterface<Refused> {};

TEST_P(ProgramRefusalTest, ExitsWithStatusTwoAndSaysWhy) {
  EXPECT_EQ(Run(GetParam().arguments), Program::kExitUsage);
  EXPECT_NE(err.str().find(GetParam().message), std::string::npos) << err.str();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramRefusalTest,
    ::testing::Values(Refused{{"--screen", "wide"}, "usage: dice-table"},
                      Refused{{"--headless"}, "--headless needs --script FILE, --frames N or --demo"},
                      Refused{{"--debug-boot"}, "--debug-boot belongs to --scene scenario"}),
    [](const ::testing::TestParamInfo<Refused>& c) {
      // Joins the arguments into one text and has it turned into a test name, since GoogleTest
      // does not accept dashes or spaces there.
      std::string words;
      for (const std::string& argument : c.param.arguments) words += argument + " ";
      return TestNameFromText(words);
    });

TEST_F(ProgramTest, HelpPrintsUsageAndSucceeds) {
  // Usage that was asked for goes to the normal output with status 0; after a wrong argument it
  // goes to the error stream.
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_NE(out.str().find("usage: dice-table"), std::string::npos);
}

}  // namespace

namespace {

// Settings stored under another key: the run goes on with defaults, says where the settings
// are and how to reach them, and leaves them for a run with the right key.
TEST_F(ProgramTest, AStoreOfAnotherKeyIsKeptAndTheRunSaysSo) {
  std::filesystem::path quit = WriteScript("quit.txt", "until roll-ended\nquit\n");
  // Stores the d20 and d12 under the key in force before the test changes it; the last run looks
  // for them again.
  ASSERT_EQ(Run({"--headless", "--set", "d20,d12", "--script", quit.string()}), 0) << err.str();
  const char* previous = std::getenv("DICE_STORE_KEY");
  // Copies the value before setenv may overwrite the memory that getenv points to. Later the old
  // pointer is only tested for null.
  std::string kept = previous ? previous : "";
  ::setenv("DICE_STORE_KEY", "{00000000-1111-4222-8333-444444444444}{55555555-6666-4777-8888-999999999999}", 1);
  std::string message;
  // The sink holds a reference to message, so it has to be taken out again before message goes out
  // of scope.
  engine::Console::SetSink([&](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Error) message.append(line).append("\n");
  });
  int code = Run({"--demo"});
  engine::Console::SetSink({});
  // Joins console errors and the error stream, so the checks below do not depend on which of the
  // two carried a text.
  message += err.str();
  // The environment belongs to the whole process. It is put back before the checks, because the
  // last run needs the first key and later tests must not inherit this one.
  if (previous) {
    ::setenv("DICE_STORE_KEY", kept.c_str(), 1);
  } else {
    ::unsetenv("DICE_STORE_KEY");
  }
  EXPECT_EQ(code, 0) << message;
  EXPECT_NE(message.find("stored with another key"), std::string::npos) << message;
  EXPECT_NE(message.find((folder / "data").string()), std::string::npos) << message;
  EXPECT_EQ(message.find("bad decrypt"), std::string::npos) << message;
  ASSERT_EQ(Run({"--demo"}), 0) << err.str();
  // The run under the other key has come in between, so finding both dice in their old order shows
  // that it did not overwrite them.
  EXPECT_NE(out.str().find("die 1: d20"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("die 2: d12"), std::string::npos) << out.str();
}

TEST_F(ProgramTest, WithoutADisplayTheWindowIsRefusedAtOnce) {
  if (std::getenv("SDL_VIDEODRIVER")) GTEST_SKIP() << "a video driver is asked for by name";
  // Keeps copies, because the variables are removed for the run and getenv may return null, which
  // a string cannot be built from.
  std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  std::string wayland = std::getenv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "";
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  // Neither --headless nor --demo is given, so the program needs a window. The frame limit bounds
  // the run should one open after all.
  int code = Run({"--frames", "600"});
  if (!display.empty()) ::setenv("DISPLAY", display.c_str(), 1);
  if (!wayland.empty()) ::setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
  EXPECT_EQ(code, Program::kExitFailed);
  EXPECT_NE(err.str().find("there is no display"), std::string::npos) << err.str();
}

TEST_F(ProgramTest, DemoWithoutFramesSpeaksOfTheDemo) {
  // Unlike a script cut short by the frame limit, which exits with 0, a demo without its result is
  // a failure. The message must name the demo and not a script the user never gave.
  EXPECT_EQ(Run({"--demo", "--frames", "0"}), Program::kExitFailed);
  EXPECT_NE(err.str().find("before the demo roll had its result"), std::string::npos) << err.str();
  EXPECT_EQ(err.str().find("script"), std::string::npos) << err.str();
}

}  // namespace
