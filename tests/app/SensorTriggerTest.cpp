// The camera and shake triggers end to end, headless through the program's command line:
// a synthetic hand rolls the dice each time it passes, sensor noise and a still picture
// never do, a shake rolls once per sensor interval, both triggers off roll nothing, and
// switching the camera trigger on asks for the permission with the system's prompt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ScriptRunFixture.h"

namespace {

// Each test plays one script with a chosen synthetic camera, then judges it by the dump alone: the
// list of sounds tells when dice were thrown, and the options tell which triggers ended up on.
class SensorTriggerTest : public ScriptRunFixture {
 protected:
  // Runs the script (ended by a dump and quit) and returns the dump.
  nlohmann::json Run(const std::string& script, std::vector<std::string> options) {
    // The dump line is appended directly, so `script` has to end with a newline. EXPECT is used
    // because gtest's ASSERT cannot leave a function that returns a value; after a failed run
    // without a dump file, ReadDump gives a null value.
    EXPECT_EQ(RunScript(script + DumpLine() + "quit\n", std::move(options)), Program::kExitOk) << err.str();
    return ReadDump();
  }

  // Seconds of every throw of the dice after the table's first one (frames at 60 a second).
  static std::vector<float> ThrowTimes(const nlohmann::json& dump) {
    std::vector<float> times;
    for (const auto& sound : dump["sounds"]) {
      // A sound at frame 190, for example, becomes about 3.17 s.
      if (sound["name"] == "DICE_ROLL" && sound["frame"].get<int>() > 1) times.push_back(sound["frame"].get<float>() / 60.0f);
    }
    return times;
  }
};

TEST_F(SensorTriggerTest, AHandPassingEveryThreeSecondsRollsEachTimeAndNotInBetween) {
  // The run ends about half-way between two passes (the first roll ends after 1 to 2 s), so
  // that a pass does not fall on its last frame.
  nlohmann::json dump = Run("until roll-ended\nwait 9\n", {"--camera", "synthetic:wave", "--camera-permission", "grant"});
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
  nlohmann::json dump = Run("until roll-ended\nwait 60\n", {"--camera", "synthetic:still", "--camera-permission", "grant"});
  EXPECT_TRUE(ThrowTimes(dump).empty()) << dump["sounds"].dump();
  // Shows that the camera was permitted, so the missing throws are not due to a refused
  // permission.
  EXPECT_EQ(dump["options"]["cameraPermitted"], true);
}

// The accelerometer trigger starts off, so the script switches it on in the menu between the hand
// and the shakes. The two shakes follow each other directly, which puts the second within the
// sensor interval of the first.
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
      "until roll-ended\n",
      {"--camera", "synthetic:still", "--camera-permission", "grant"});
  EXPECT_EQ(ThrowTimes(dump).size(), 2u) << "the hand, then the first shake only: " << dump["sounds"].dump();
  EXPECT_EQ(dump["options"]["accel"], true);
}

// The camera trigger starts on when permission is granted, so one tap switches it off; the
// accelerometer is left off. The waving hand passes every 3 s, so the 7 s wait alone holds at
// least two passes that would otherwise roll.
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
      "wait 1\n",
      {"--camera", "synthetic:wave", "--camera-permission", "grant"});
  EXPECT_TRUE(ThrowTimes(dump).empty()) << dump["sounds"].dump();
  EXPECT_EQ(dump["options"]["motion"], false);
  EXPECT_EQ(dump["options"]["accel"], false);
}

// Without a granted permission the trigger starts off, so the tap asks to switch it on. If no
// prompt appears within 1 s, the script fails there.
constexpr const char* kAskScript =
    "until roll-ended\n"
    "tap MenuButton\n"
    "tap ToggleMotion\n"
    "until visible:PermissionAllow 1\n"
    "{WAIT}"
    "tap {ANSWER}\n"
    "frames 3\n";

// `wait` must be empty or a whole line with its newline, because the tap follows directly. The
// lengths 6 and 8 are those of the two placeholders with their braces.
std::string Answering(const std::string& answer, const std::string& wait = "") {
  std::string script = kAskScript;
  script.replace(script.find("{WAIT}"), 6, wait);
  script.replace(script.find("{ANSWER}"), 8, answer);
  return script;
}

TEST_F(SensorTriggerTest, SwitchingTheCameraTriggerOnAsksAndAllowTurnsItOn) {
  nlohmann::json dump = Run(Answering("PermissionAllow"), {"--camera", "synthetic:still"});
  EXPECT_EQ(dump["options"]["motion"], true);
  EXPECT_EQ(dump["options"]["cameraPermitted"], true);
  EXPECT_EQ(dump["options"]["cameraSupported"], true);
}

TEST_F(SensorTriggerTest, SwitchingTheCameraTriggerOnAsksAndDenyLeavesItOff) {
  nlohmann::json dump = Run(Answering("PermissionDeny"), {"--camera", "synthetic:still"});
  EXPECT_EQ(dump["options"]["motion"], false);
  EXPECT_EQ(dump["options"]["cameraPermitted"], false);
}

TEST_F(SensorTriggerTest, APersonWhoTakesTimeToAllowStillGetsTheTrigger) {
  nlohmann::json dump = Run(Answering("PermissionAllow", "wait 20\n"), {"--camera", "synthetic:still"});
  EXPECT_EQ(dump["options"]["motion"], true) << "the request waits a minute for the answer";
  // The text searched for is Japanese for "timeout".
  EXPECT_EQ(err.str().find("タイムアウト"), std::string::npos);
}

// The two runs are separate starts of the program on the same data folder, so the refusal has to
// be stored to reach the second one.
TEST_F(SensorTriggerTest, DeniedForGoodIsRememberedAndNeverAskedAgain) {
  Run(Answering("PermissionDenyAlways"), {"--camera", "synthetic:still"});
  nlohmann::json dump = Run("until roll-ended\ntap MenuButton\ntap ToggleMotion\nframes 5\n", {"--camera", "synthetic:still"});
  EXPECT_EQ(dump["options"]["motion"], false);
  for (const auto& control : dump["controls"]) EXPECT_NE(control["name"], "PermissionAllow") << "no prompt";
}

}  // namespace
