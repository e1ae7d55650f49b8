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
};

struct Box {
  float x, y, width, height;
  bool Overlaps(const Box& o) const {
    return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
  }
};

class MainControlsLayoutTest : public ScriptRunFixture, public ::testing::WithParamInterface<ScreenShape> {};

TEST_P(MainControlsLayoutTest, EveryControlIsOnScreenApartAboveTheBannerAndWithinAThumbsReach) {
  const ScreenShape& shape = GetParam();
  ASSERT_EQ(RunScript("frames 2\n" + DumpLine(), {"--screen", std::to_string(shape.width) + "x" + std::to_string(shape.height)}),
            0)
      << err.str();
  nlohmann::json state = ReadDump();
  std::map<std::string, Box> boxes;
  for (const auto& control : state["controls"]) {
    const auto& r = control["rect"];
    boxes[control["name"]] = {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
  }
  float pixelsPerUnit = shape.viewHeight / shape.virtualHeight;
  float viewBottom = shape.viewY + shape.viewHeight;
  float bannerTop = viewBottom - MainControlsLayout{}.bannerSlotHeight * pixelsPerUnit;
  for (const std::string& name : kMainControls) {
    ASSERT_TRUE(boxes.count(name)) << name << " is not on screen: " << state["controls"].dump();
    const Box& b = boxes[name];
    EXPECT_GE(b.x, shape.viewX - 0.5f) << name;
    EXPECT_LE(b.x + b.width, shape.viewX + shape.viewWidth + 0.5f) << name;
    EXPECT_LE(b.y + b.height, bannerTop + 0.5f) << name << " reaches into the banner's slot";
    EXPECT_GE(b.y, shape.viewY + shape.viewHeight * 0.5f) << name << " is out of the thumb's reach";
    EXPECT_GE(std::min(b.width, b.height), 40.0f) << name << " is too small for a finger";
    for (const std::string& other : kMainControls) {
      if (other == name) continue;
      EXPECT_FALSE(b.Overlaps(boxes[other])) << name << " overlaps " << other;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, MainControlsLayoutTest,
    ::testing::Values(ScreenShape{"Tall_9x16", 540, 960, 0, 0, 540, 960, 1137},
                      ScreenShape{"Default_2x3", 640, 960, 0, 0, 640, 960, 960},
                      ScreenShape{"Wide_3x4", 720, 960, 0, 0, 720, 960, 960},
                      // Landscape: pillar boxes of 280 px at either side.
                      ScreenShape{"Landscape_4x3", 1280, 960, 280, 0, 720, 960, 960},
                      // Narrower than 6:16: letter boxes of 53.3 px at top and bottom.
                      ScreenShape{"Narrow_1x3", 320, 960, 0, 53.33f, 320, 853.33f, 1706}),
    [](const auto& shape) { return std::string(shape.param.name); });

}  // namespace
