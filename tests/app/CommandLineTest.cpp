// Reading the shared command line: every option, and the refusals a user can act on.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "tests/TestNames.h"

namespace {

// These tests feed argument lists to the parser and read back either the filled options or the
// error text. Each call goes through one small wrapper, so a case can be a braced list of literals
// without a program name in front. A successful case asserts ok() first, because the options mean
// something only when there is no error. Refusals run as one parameterised test over a table that
// pairs arguments with words the error must hold.
CommandLine::Result Parse(std::vector<std::string_view> arguments) { return CommandLine::Parse(arguments); }

TEST(CommandLineTest, ReadsEveryOption) {
  CommandLine::Result result =
      Parse({"--headless", "--screen", "720x1280", "--data-dir", "/tmp/d", "--seed", "42", "--fixed-dt", "0.02",
             "--lang", "ja", "--camera", "v4l2:/dev/video0", "--script", "a.txt", "--frames", "30", "--debug"});
  ASSERT_TRUE(result.ok()) << result.error;
  const ProgramOptions& options = result.options;
  EXPECT_TRUE(options.headless);
  // WIDTHxHEIGHT splits at the x: 720x1280 gives width 720 and height 1280.
  EXPECT_EQ(options.screenWidth, 720);
  EXPECT_EQ(options.screenHeight, 1280);
  EXPECT_EQ(options.dataDir, std::filesystem::path("/tmp/d"));
  EXPECT_EQ(options.seed, 42u);
  // The delta is optional, so a missing one compares as 0 and fails here instead of being
  // dereferenced while empty.
  EXPECT_FLOAT_EQ(options.fixedDt.value_or(0), 0.02f);
  EXPECT_EQ(options.lang, "ja");
  EXPECT_EQ(options.camera.kind, CameraSource::Kind::V4l2);
  EXPECT_EQ(options.camera.argument, "/dev/video0");
  EXPECT_EQ(options.script, std::filesystem::path("a.txt"));
  EXPECT_EQ(options.frames, 30);
  EXPECT_TRUE(options.debug);
  // Neither --demo nor --scene was given, so these two check that the other options leave the
  // defaults alone.
  EXPECT_FALSE(options.demo);
  EXPECT_EQ(options.scene, "table");
}

TEST(CommandLineTest, DefaultsLeaveSeedAndDeltaToTheHost) {
  CommandLine::Result result = Parse({});
  ASSERT_TRUE(result.ok());
  EXPECT_FALSE(result.options.headless);
  EXPECT_EQ(result.options.screenWidth, 540);
  EXPECT_EQ(result.options.screenHeight, 960);
  // An empty optional, not 0, marks an option that was not given, so the host can tell the two
  // apart.
  EXPECT_FALSE(result.options.seed.has_value());
  EXPECT_FALSE(result.options.fixedDt.has_value());
  EXPECT_EQ(result.options.camera.kind, CameraSource::Kind::None);
}

TEST(CommandLineTest, AcceptsValuesAfterAnEqualsSign) {
  // The value is all that follows the equals sign: the colon and slashes of the setting's URL
  // arrive untouched, while the camera value is split further at its colon into kind and argument.
  CommandLine::Result result = Parse({"--seed=9", "--camera=synthetic:wave", "--scene=scenario", "--setting=http://x/s.csv"});
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(result.options.seed, 9u);
  EXPECT_EQ(result.options.camera.kind, CameraSource::Kind::Synthetic);
  EXPECT_EQ(result.options.camera.argument, "wave");
  EXPECT_EQ(result.options.scene, "scenario");
  EXPECT_EQ(result.options.setting, "http://x/s.csv");
}

// The second field is a fragment of the message, not the whole of it, so wording around it may
// change freely.
struct Refusal {
  std::vector<std::string_view> arguments;
  std::string_view mentions;
};

class CommandLineRefusalTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(CommandLineRefusalTest, NamesWhatIsWrong) {
  CommandLine::Result result = Parse(GetParam().arguments);
  EXPECT_FALSE(result.ok());
  EXPECT_NE(result.error.find(GetParam().mentions), std::string::npos) << result.error;
}

// Numbers must be whole and in range: 12x fails on its tail, 0x960 on a zero width, and 1e-40 is
// above zero yet below the 0.0001 minimum. Some options are refused only for their company:
// --setting and --debug-boot need the scenario scene, and --demo excludes --script. A switch given
// a value, as in --headless=yes, counts as unknown.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineRefusalTest,
    ::testing::Values(Refusal{{"--fast"}, "unknown option '--fast'"}, Refusal{{"--seed"}, "--seed needs a value"},
                      Refusal{{"--seed", "-3"}, "--seed"}, Refusal{{"--seed", "12x"}, "'12x'"},
                      Refusal{{"--screen", "540"}, "WIDTHxHEIGHT"}, Refusal{{"--screen", "0x960"}, "WIDTHxHEIGHT"},
                      Refusal{{"--screen", "99999x10"}, "WIDTHxHEIGHT"}, Refusal{{"--fixed-dt", "0"}, "--fixed-dt"},
                      Refusal{{"--fixed-dt", "nan"}, "--fixed-dt"},
                      Refusal{{"--fixed-dt", "1e-40"}, "from 0.0001 to 1"}, Refusal{{"--fixed-dt", "2"}, "from 0.0001 to 1"}, Refusal{{"--lang", "fr"}, "ja or en"},
                      Refusal{{"--camera", "usb:0"}, "synthetic:still"}, Refusal{{"--camera", "synthetic:blink"}, "synthetic:wave"},
                      Refusal{{"--camera-permission", "maybe"}, "grant, deny or ask"}, Refusal{{"--camera", "v4l2:"}, "v4l2:DEVICE"},
                      Refusal{{"--frames", "-1"}, "--frames"}, Refusal{{"--scene", "menu"}, "table, scenario or capture"},
                      Refusal{{"--debug-boot"}, "--scene scenario"}, Refusal{{"--setting", "u"}, "--scene scenario"},
                      Refusal{{"--demo", "--script", "a"}, "cannot be combined"},
                      Refusal{{"--headless=yes"}, "unknown option"}),
    [](const ::testing::TestParamInfo<Refusal>& c) {
      // GoogleTest needs a unique name for each case, so the name is built from all the arguments;
      // two rows with equal arguments would clash.
      std::string words;
      for (std::string_view argument : c.param.arguments) words.append(argument).append(" ");
      return TestNameFromText(words);
    });

TEST(CommandLineTest, SetOptionKeepsTheStartingDice) {
  CommandLine::Result result = Parse({"--set", "3d12:dia:green"});
  ASSERT_TRUE(result.ok()) << result.error;
  ASSERT_TRUE(result.options.diceSet);
  EXPECT_EQ(result.options.diceSet->size(), 3u);
  EXPECT_FALSE(Parse({"--set", "3d13"}).ok());
}

TEST(CommandLineTest, UsageListsTheOptions) {
  std::string usage = CommandLine::Usage("dice-table");
  // The list is kept by hand, so a new option is checked here only once it is added.
  for (const char* option : {"--headless", "--screen", "--data-dir", "--seed", "--fixed-dt", "--lang", "--camera",
                             "--script", "--frames", "--debug", "--demo", "--scene", "--setting", "--debug-boot", "--set"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

}  // namespace
