// The main screen's controls as the program ships them: where they sit on every shape
// of screen, and what each one does when a finger taps it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/MainControls.h"
#include "tests/app/ScriptRunFixture.h"

namespace {

const std::vector<std::string> kMainControls = {
    "RollButton",    "DiceButton_d4", "DiceButton_d6", "DiceButton_d8", "DiceButton_d10", "DiceButton_d12",
    "DiceButton_d20", "MenuButton",    "LogButton",     "BookmarkButton", "TrashButton"};

struct ScreenShape {
  const char* name;
  int width;
  int height;
  // The UI's viewport inside the bars, in pixels from the top left, and the virtual height.
  float viewX, viewY, viewWidth, viewHeight;
  float virtualHeight;
  // Wider than tall: the controls stand in a column at the right edge.
  bool landscape = false;
};

struct Box {
  float x, y, width, height;
  bool Overlaps(const Box& o) const {
    return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
  }
};

class MainControlsLayoutTest : public ScriptRunFixture, public ::testing::WithParamInterface<ScreenShape> {};
class MainControlsTurnTest : public ScriptRunFixture {};

std::map<std::string, Box> ControlBoxes(const nlohmann::json& state) {
  std::map<std::string, Box> boxes;
  for (const auto& control : state["controls"]) {
    const auto& r = control["rect"];
    boxes[control["name"]] = {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
  }
  return boxes;
}

// Every control on screen inside the UI's viewport, above the banner's slot, within one
// thumb's reach (the bottom half, or the column at the right edge in landscape), large
// enough for a finger and apart from every other.
void ExpectControlsInReach(const nlohmann::json& state, const ScreenShape& shape) {
  std::map<std::string, Box> boxes = ControlBoxes(state);
  MainControlsLayout layout;
  float pixelsPerUnit = shape.viewHeight / shape.virtualHeight;
  float viewBottom = shape.viewY + shape.viewHeight;
  const nlohmann::json& banner = state.at("banner").at("rect");
  float bannerTop = banner.is_null() ? viewBottom : banner[1].get<float>();
  float columnLeft = shape.viewX + shape.viewWidth - layout.columnWidth * pixelsPerUnit;
  for (const std::string& name : kMainControls) {
    ASSERT_TRUE(boxes.count(name)) << name << " is not on screen: " << state["controls"].dump();
    const Box& b = boxes[name];
    EXPECT_GE(b.x, shape.viewX - 0.5f) << name;
    EXPECT_LE(b.x + b.width, shape.viewX + shape.viewWidth + 0.5f) << name;
    EXPECT_LE(b.y + b.height, bannerTop + 0.5f) << name << " reaches into the banner's slot";
    if (shape.landscape) {
      EXPECT_GE(b.x, columnLeft - 0.5f) << name << " is outside the column at the right edge";
    } else {
      EXPECT_GE(b.y, shape.viewY + shape.viewHeight * 0.5f) << name << " is out of the thumb's reach";
    }
    EXPECT_GE(std::min(b.width, b.height), 40.0f) << name << " is too small for a finger";
    for (const std::string& other : kMainControls) {
      if (other == name) continue;
      EXPECT_FALSE(b.Overlaps(boxes[other])) << name << " overlaps " << other;
    }
  }
  if (shape.landscape) {
    const Box& roll = boxes["RollButton"];
    EXPECT_GE(roll.y, shape.viewY + shape.viewHeight * 0.5f) << "the roll button is out of the thumb's reach";
  }
}

std::string ScreenArgument(const ScreenShape& shape) {
  return std::to_string(shape.width) + "x" + std::to_string(shape.height);
}

TEST_P(MainControlsLayoutTest, EveryControlIsOnScreenApartAboveTheBannerAndWithinAThumbsReach) {
  const ScreenShape& shape = GetParam();
  // The banner has loaded and the rows have moved above it after four frames.
  ASSERT_EQ(RunScript("frames 4\n" + DumpLine(), {"--screen", ScreenArgument(shape)}), 0) << err.str();
  ExpectControlsInReach(ReadDump(), shape);
}

// Turning the screen moves the controls to the other shape's places and back, between frames.
TEST_F(MainControlsTurnTest, TheControlsMoveWhenTheScreenTurnsAndComeBack) {
  const ScreenShape portrait{"Default_2x3", 640, 960, 0, 0, 640, 960, 960};
  const ScreenShape landscape{"Landscape_4x3", 1024, 768, 0, 0, 1024, 768, 960, true};
  ASSERT_EQ(RunScript("frames 4\n" + DumpLine("portrait.json") + "\nscreen 1024x768\nframes 2\n" +
                          DumpLine("landscape.json") + "\nscreen 640x960\nframes 2\n" + DumpLine("back.json"),
                      {"--screen", ScreenArgument(portrait)}),
            0)
      << err.str();
  ExpectControlsInReach(ReadDump("landscape.json"), landscape);
  ExpectControlsInReach(ReadDump("back.json"), portrait);
  std::map<std::string, Box> before = ControlBoxes(ReadDump("portrait.json"));
  std::map<std::string, Box> after = ControlBoxes(ReadDump("back.json"));
  for (const std::string& name : kMainControls) {
    EXPECT_NEAR(after[name].x, before[name].x, 0.5f) << name;
    EXPECT_NEAR(after[name].y, before[name].y, 0.5f) << name;
  }
}

// The head of the screen (the total, the result panel as it pops in, the bookmark star)
// stays clear of the buttons under it, also where the safe area and the banner leave a
// turned phone's column less height than it wants; every control lies in the safe area
// and every text stays readable.
struct HeadCase {
  const char* name;
  const char* screen;
  const char* safeArea;
};

class ScreenHeadTest : public ScriptRunFixture, public ::testing::WithParamInterface<HeadCase> {};

TEST_P(ScreenHeadTest, TheTotalsHeadStaysClearOfTheButtonsInTheSafeArea) {
  ASSERT_EQ(RunScript("until roll-ended 60\nhold RollButton 0.3\nuntil roll-ended 60\n" + DumpLine() + "quit\n",
                      {"--screen", GetParam().screen, "--safe-area", GetParam().safeArea}),
            0)
      << err.str();
  nlohmann::json state = ReadDump();
  std::map<std::string, Box> boxes = ControlBoxes(state);
  for (const char* head : {"TotalLabel", "ResultView", "BookmarkIndicator"}) {
    ASSERT_TRUE(boxes.count(head)) << head << " is not on screen";
    for (const std::string& name : kMainControls) {
      EXPECT_FALSE(boxes[head].Overlaps(boxes[name])) << head << " overlaps " << name;
    }
  }
  EXPECT_FALSE(boxes["BookmarkIndicator"].Overlaps(boxes["ResultView"])) << "the star under the popping panel";
  const auto& safe = state["safeArea"];
  Box area{safe[0].get<float>(), safe[1].get<float>(), safe[2].get<float>(), safe[3].get<float>()};
  for (const auto& [name, b] : boxes) {
    if (name == "Banner") continue;
    EXPECT_GE(b.y, area.y - 0.5f) << name;
    EXPECT_LE(b.y + b.height, area.y + area.height + 0.5f) << name;
  }
  for (const auto& text : state["texts"]) EXPECT_GE(text["pixels"].get<float>(), 12.0f) << text["text"];
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenHeadTest,
                         ::testing::Values(HeadCase{"Landscape_1024x768", "1024x768", "0,0"},
                                           HeadCase{"Landscape_1024x768_SafeArea", "1024x768", "60,80"},
                                           HeadCase{"Landscape_16x9_SafeArea", "1280x720", "30,40"},
                                           HeadCase{"Tall_9x16_SafeArea", "540x960", "60,80"}),
                         [](const auto& shape) { return std::string(shape.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Shapes, MainControlsLayoutTest,
    ::testing::Values(ScreenShape{"Tall_9x16", 540, 960, 0, 0, 540, 960, 1137},
                      ScreenShape{"Default_2x3", 640, 960, 0, 0, 640, 960, 960},
                      ScreenShape{"Wide_3x4", 720, 960, 0, 0, 720, 960, 960},
                      // Landscape: the UI takes the whole screen, 960 units high.
                      ScreenShape{"Landscape_4x3", 1280, 960, 0, 0, 1280, 960, 960, true},
                      ScreenShape{"Landscape_1024x768", 1024, 768, 0, 0, 1024, 768, 960, true},
                      ScreenShape{"Landscape_16x9", 1280, 720, 0, 0, 1280, 720, 960, true},
                      // Narrower than 6:16: letter boxes of 53.3 px at top and bottom.
                      ScreenShape{"Narrow_1x3", 320, 960, 0, 53.33f, 320, 853.33f, 1706}),
    [](const auto& shape) { return std::string(shape.param.name); });

}  // namespace
