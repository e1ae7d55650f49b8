// Controls as a script and the dump see them: the rectangle a finger can reach, and a
// target that exists but cannot be touched failing with the reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ScriptDriver.h"
#include "app/StateDump.h"
#include "engine/ui/WidgetPanel.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/TestNames.h"

namespace {

using engine::Vector3;

// Controls on a 640 x 960 screen (one virtual unit is one pixel, origin at the centre):
// one in plain view, one hidden, one beside the screen, one under a sheet that blocks
// touches with one lifted in front of the sheet, and a strip clipped to a window 200 units
// wide around the centre, with one item half in it and one out of it.
struct Controls : UiTestScene {
  Controls() {
    AddBox("Shown", {0, 300, 0}, {100, 60, 0});
    AddBox("Hidden", {0, 0, 0}, {100, 60, 0}).gameObject().SetActive(false);
    AddBox("Beside", {500, 0, 0}, {100, 60, 0});
    AddBox("", {0, -300, 0}, {100, 60, 0});  // a blocker without a name is no control
    AddBox("Covered", {-200, 200, 0}, {100, 60, 0});
    AddBox("Lifted", {-200, 120, -20}, {100, 60, 0});
    AddBox("Sheet", {-200, 160, -10}, {200, 200, 0});  // no handler: it only blocks
    engine::GameObject& strip = Add("Strip", {0, -100, 0});
    auto* panel = strip.AddComponent<engine::WidgetPanel>();
    panel->clipping = engine::UIClipping::Clip;
    panel->SetClipRect({0, 0}, {200, 100});
    AddBox("HalfIn", {100, 0, 0}, {80, 80, 0}, &strip.transform());
    AddBox("Out", {300, 0, 0}, {80, 80, 0}, &strip.transform());
    Step();
  }

  std::string Run(const std::string& line) {
    ScriptDriver::Parsed parsed = ScriptDriver::Parse(line);
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    ScriptDriver driver(scene, parsed.commands);
    for (int frame = 0; frame < 5 && driver.BeforeFrame(); ++frame) Step();
    return driver.error();
  }
};

TEST(ControlTargetsTest, TheDumpListsEveryReachableControlWithItsRectangle) {
  Controls s;
  nlohmann::json controls = StateDump::Build(s.scene)["controls"];
  nlohmann::json byName = nlohmann::json::object();
  for (const auto& control : controls) byName[control["name"].get<std::string>()] = control;
  ASSERT_EQ(byName.size(), 4u) << controls.dump();
  // A touch on Covered lands on the sheet; Lifted is in front of it and keeps its place.
  EXPECT_FALSE(byName.contains("Covered"));
  std::vector<float> lifted = byName["Lifted"]["rect"].get<std::vector<float>>();
  std::vector<float> expected = {70.0f, 330.0f, 100.0f, 60.0f};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(lifted.at(i), expected[i], 0.01f) << i;
  EXPECT_TRUE(byName.contains("Sheet"));
  // x, y (from the top), width, height in pixels.
  EXPECT_EQ(byName["Shown"]["rect"], nlohmann::json::array({270.0, 150.0, 100.0, 60.0}));
  EXPECT_EQ(byName["Shown"]["screen"], nlohmann::json::array({320.0, 180.0}));
  // Only the part inside the strip's window counts, and a finger is aimed at its middle.
  EXPECT_EQ(byName["HalfIn"]["rect"], nlohmann::json::array({380.0, 540.0, 40.0, 80.0}));
  EXPECT_EQ(byName["HalfIn"]["screen"], nlohmann::json::array({400.0, 580.0}));
}

struct Target {
  const char* line;
  const char* error;  // empty: the step succeeds
};

class ControlTargetErrorTest : public ::testing::TestWithParam<Target> {};

TEST_P(ControlTargetErrorTest, SaysWhyATargetCannotBeTouched) {
  Controls s;
  std::string error = s.Run(GetParam().line);
  if (std::string(GetParam().error).empty()) {
    EXPECT_EQ(error, "");
  } else {
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ControlTargetErrorTest,
    ::testing::Values(Target{"tap Shown\n", ""}, Target{"tap HalfIn\n", ""},
                      Target{"tap Hidden\n", "line 1: target Hidden is hidden"},
                      Target{"tap Beside\n", "line 1: target Beside is off screen"},
                      Target{"tap Out\n", "target Out is off screen (outside its scroll window: drag the strip"},
                      Target{"tap Covered\n", "line 1: Covered is covered by Sheet"}, Target{"tap Lifted\n", ""},
                      Target{"tap Nothing\n", "unknown target 'Nothing': no object of that name"}),
    [](const ::testing::TestParamInfo<Target>& c) { return TestNameFromText(c.param.line); });

}  // namespace
