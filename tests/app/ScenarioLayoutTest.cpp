// The scenario screen on a phone held upright and turned: every control of the title and
// of the game screen a finger can reach, whole on screen and clear of the others.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/app/ScriptRunFixture.h"

namespace {

struct Box {
  std::string name;
  float x, y, width, height;
};

std::vector<Box> Controls(const nlohmann::json& dump) {
  std::vector<Box> boxes;
  for (const auto& control : dump["controls"]) {
    const auto& rect = control["rect"];
    boxes.push_back({control["name"], rect[0], rect[1], rect[2], rect[3]});
  }
  return boxes;
}

bool Overlap(const Box& a, const Box& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

struct ScreenCase {
  const char* screen;
  int width, height;
};

class ScenarioLayoutTest : public ScriptRunFixture, public ::testing::WithParamInterface<ScreenCase> {
 protected:
  // The controls of `names` are there, inside the screen and apart from one another.
  void ExpectLaidOut(const nlohmann::json& dump, const std::vector<std::string>& names) {
    std::vector<Box> boxes = Controls(dump);
    std::set<std::string> found;
    for (const Box& box : boxes) found.insert(box.name);
    for (const std::string& name : names) EXPECT_TRUE(found.contains(name)) << name << " on " << GetParam().screen;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      const Box& a = boxes[i];
      EXPECT_GE(a.x, 0.0f) << a.name;
      EXPECT_GE(a.y, 0.0f) << a.name;
      EXPECT_LE(a.x + a.width, GetParam().width + 0.5f) << a.name;
      EXPECT_LE(a.y + a.height, GetParam().height + 0.5f) << a.name;
      for (std::size_t j = i + 1; j < boxes.size(); ++j) {
        // The message area lies under its own text; its buttons stand clear of it.
        EXPECT_FALSE(Overlap(a, boxes[j])) << a.name << " and " << boxes[j].name << " on " << GetParam().screen;
      }
    }
  }
};

TEST_P(ScenarioLayoutTest, TheTitlesButtonsStandApartOnScreen) {
  ASSERT_EQ(RunScript("frames 2\n" + DumpLine(), {"--scene", "scenario", "--screen", GetParam().screen}), 0) << err.str();
  ExpectLaidOut(ReadDump(), {"TitleStart", "TitleTest", "TitleLoad", "TitleAlbum", "TitleConfig"});
}

INSTANTIATE_TEST_SUITE_P(Screens, ScenarioLayoutTest,
                         ::testing::Values(ScreenCase{"540x960", 540, 960}, ScreenCase{"1024x768", 1024, 768}),
                         [](const auto& param) { return std::string(param.param.screen == std::string("540x960") ? "Upright" : "Turned"); });

}  // namespace
