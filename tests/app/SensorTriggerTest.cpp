// The camera and shake triggers end to end, headless through the program's command line:
// a synthetic hand rolls the dice each time it passes, sensor noise and a still picture
// never do, a shake rolls once per sensor interval, both triggers off roll nothing, and
// switching the camera trigger on asks for the permission with the system's prompt.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Program.h"

namespace {

class SensorTriggerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "dice-sensors-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // Runs `script` (its dump goes to {DUMP}) and returns the dump.
  nlohmann::json Run(std::string script, std::vector<std::string> options) {
    std::filesystem::path dump = folder / "dump.json";
    script.replace(script.find("{DUMP}"), 6, dump.string());
    std::filesystem::path file = folder / "script.txt";
    std::ofstream(file) << script;
    std::vector<std::string> arguments = {"dice-table", "--headless", "--data-dir", (folder / "data").string(),
                                          "--script", file.string()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(Program::Main(static_cast<int>(argv.size()), argv.data(), out, err), Program::kExitOk) << err.str();
    std::ifstream in(dump);
    return nlohmann::json::parse(in);
  }

  // Seconds of every throw of the dice after the table's first one (frames at 60 a second).
  static std::vector<float> ThrowTimes(const nlohmann::json& dump) {
    std::vector<float> times;
    for (const auto& sound : dump["sounds"]) {
      if (sound["name"] == "DICE_ROLL" && sound["frame"].get<int>() > 1) times.push_back(sound["frame"].get<float>() / 60.0f);
    }
    return times;
  }

  std::filesystem::path folder;
};

TEST_F(SensorTriggerTest, AHandPassingEveryThreeSecondsRollsEachTimeAndNotInBetween) {
  nlohmann::json dump = Run("until roll-ended\nwait 10.5\ndump {DUMP}\nquit\n", {"--camera", "synthetic:wave", "--camera-permission", "grant"});
  std::vector<float> throws = ThrowTimes(dump);
  float end = dump["time"].get<float>();
  ASSERT_GE(end, 9.5f);
  ASSERT_EQ(throws.size(), static_cast<std::size_t>((end - 0.1f) / 3.0f)) << "one per pass: " << dump["sounds"].dump();
  for (std::size_t pass = 0; pass < throws.size(); ++pass) {
    float start = 3.0f * static_cast<float>(pass + 1);
    EXPECT_GE(throws[pass], start);
    EXPECT_LT(throws[pass], start + 0.5f) << "while the hand passes";
  }
  EXPECT_EQ(dump["options"]["cameraSupported"], true);
  EXPECT_EQ(dump["options"]["motion"], true);
}

TEST_F(SensorTriggerTest, AStillPictureNeverRollsInAMinute) {
  nlohmann::json dump = Run("until roll-ended\nwait 60\ndump {DUMP}\nquit\n", {"--camera", "synthetic:still", "--camera-permission", "grant"});
  EXPECT_TRUE(ThrowTimes(dump).empty()) << dump["sounds"].dump();
  EXPECT_EQ(dump["options"]["cameraPermitted"], true);
}

TEST_F(SensorTriggerTest, TheScriptedHandRollsOnceAndAShakeRollsOncePerSensorInterval) {
  nlohmann::json dump = Run(
      "until roll-ended\n"
      "hand\n"
      "until roll-ended\n"
      "tap MenuButton\n"
      "tap ToggleAccel\n"
      "tap MenuBack\n"
      "until roll-ended\n"
      "wait 1\n"
      "shake 2.5 0.3\n"
      "shake 2.5 0.3\n"
      "until roll-ended\n"
      "dump {DUMP}\n"
      "quit\n",
      {"--camera", "synthetic:still", "--camera-permission", "grant"});
  EXPECT_EQ(ThrowTimes(dump).size(), 2u) << "the hand, then the first shake only: " << dump["sounds"].dump();
  EXPECT_EQ(dump["options"]["accel"], true);
}

TEST_F(SensorTriggerTest, WithBothTriggersOffNothingRolls) {
  nlohmann::json dump = Run(
      "until roll-ended\n"
      "tap MenuButton\n"
      "tap ToggleMotion\n"
      "tap MenuBack\n"
      "until roll-ended\n"
      "wait 7\n"
      "shake 3 0.5\n"
      "hand\n"
      "wait 1\n"
      "dump {DUMP}\n"
      "quit\n",
      {"--camera", "synthetic:wave", "--camera-permission", "grant"});
  EXPECT_TRUE(ThrowTimes(dump).empty()) << dump["sounds"].dump();
  EXPECT_EQ(dump["options"]["motion"], false);
  EXPECT_EQ(dump["options"]["accel"], false);
}

constexpr const char* kAskScript =
    "until roll-ended\n"
    "tap MenuButton\n"
    "tap ToggleMotion\n"
    "until visible:PermissionAllow 1\n"
    "tap {ANSWER}\n"
    "frames 3\n"
    "dump {DUMP}\n"
    "quit\n";

TEST_F(SensorTriggerTest, SwitchingTheCameraTriggerOnAsksAndAllowTurnsItOn) {
  std::string script = kAskScript;
  script.replace(script.find("{ANSWER}"), 8, "PermissionAllow");
  nlohmann::json dump = Run(script, {"--camera", "synthetic:still"});
  EXPECT_EQ(dump["options"]["motion"], true);
  EXPECT_EQ(dump["options"]["cameraPermitted"], true);
  EXPECT_EQ(dump["options"]["cameraSupported"], true);
}

TEST_F(SensorTriggerTest, SwitchingTheCameraTriggerOnAsksAndDenyLeavesItOff) {
  std::string script = kAskScript;
  script.replace(script.find("{ANSWER}"), 8, "PermissionDeny");
  nlohmann::json dump = Run(script, {"--camera", "synthetic:still"});
  EXPECT_EQ(dump["options"]["motion"], false);
  EXPECT_EQ(dump["options"]["cameraPermitted"], false);
}

}  // namespace
