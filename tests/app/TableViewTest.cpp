// The table's view fitted to the dice and the screen, end to end through the program:
// the floor fills the window between the screen's bands on every screen shape, small sets
// show big dice, and after scripted rolls no die rests under a control, the total label or
// the result panel.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Program.h"
#include "app/StateDump.h"
#include "tests/app/FinishedTutorial.h"
#include "tests/app/ScriptRunFixture.h"
#include "engine/ads/AdSize.h"
#include "dice/DiceArena.h"
#include "dice/DiceTableView.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "tests/TestNames.h"
#include "tests/engine/host/FixedSteps.h"

namespace {

// `count` dice of every kind in turn, as the set notation writes them.
std::string MixedSet(int count) {
  static const char* kKinds[] = {"d6", "d20", "d8", "d4", "d12", "d10"};
  std::string set;
  for (int i = 0; i < count; ++i) set += std::string(i ? "," : "") + kKinds[i % 6] + (i % 2 ? ":dia:yellow" : ":normal:green");
  return set;
}

struct Screen {
  int width;
  int height;
};

// A pixel rectangle, top-left origin, as the dump gives it.
struct Box {
  float x0, y0, x1, y1;
  bool Contains(float x, float y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
  bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

Box BoxOf(const nlohmann::json& rect) {
  float x = rect[0], y = rect[1], w = rect[2], h = rect[3];
  return {x, y, x + w, y + h};
}

// Runs the program itself (not through Main) so the test can look into its scene.
class TableViewTest : public ScriptRunFixture {
 protected:
  std::unique_ptr<Program> Start(Screen screen, int dice, const std::string& script = {}) {
    FinishTutorialIn(folder / "data");
    std::vector<std::string> arguments = {"--headless", "--screen", std::to_string(screen.width) + "x" + std::to_string(screen.height),
                                          "--data-dir", DataFolder().string(), "--set", MixedSet(dice)};
    if (script.empty()) {
      arguments.insert(arguments.end(), {"--frames", "3"});
    } else {
      std::filesystem::path path = folder / "script.txt";
      std::ofstream(path) << script;
      arguments.insert(arguments.end(), {"--script", path.string()});
    }
    std::vector<std::string_view> views(arguments.begin(), arguments.end());
    CommandLine::Result parsed = CommandLine::Parse(views);
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    auto program = std::make_unique<Program>(parsed.options, out, err);
    EXPECT_EQ(program->Run(), 0) << err.str();
    return program;
  }

};

struct FitCase {
  Screen screen;
  int dice;
};

void PrintTo(const FitCase& c, std::ostream* out) {
  *out << c.screen.width << "x" << c.screen.height << " with " << c.dice << " dice";
}

class TableViewFitTest : public TableViewTest, public ::testing::WithParamInterface<FitCase> {};

// Where a die can rest (the floor between the walls, at the floor and at a die's height)
// lies inside the window between the bands, and no control, label or panel reaches into it.
TEST_P(TableViewFitTest, TheFloorFillsTheWindowBetweenTheBands) {
  FitCase c = GetParam();
  std::unique_ptr<Program> program = Start(c.screen, c.dice);
  auto* view = program->scene()->FindObjectOfType<DiceTableView>();
  ASSERT_NE(view, nullptr);
  engine::Rect inner = view->arena->Inner();
  engine::Rect window = view->FloorWindow();
  float top = static_cast<float>(c.screen.height);
  Box floor{1e9f, 1e9f, -1e9f, -1e9f};
  // A die's centre stands half a unit high at most when it lies on the floor, and then at
  // least a quarter unit from any wall.
  for (float height : {0.0f, 0.5f}) {
    float inset = height > 0.0f ? 0.25f : 0.0f;
    for (float x : {inner.xMin() + inset, inner.xMax() - inset}) {
      for (float z : {inner.yMin() + inset, inner.yMax() - inset}) {
        engine::Vector3 p = view->camera3D->WorldToScreenPoint({x, height, z});
        EXPECT_GE(p.x, window.xMin() - 0.5f) << x << "," << z;
        EXPECT_LE(p.x, window.xMax() + 0.5f) << x << "," << z;
        EXPECT_GE(p.y, window.yMin() - 0.5f) << x << "," << z;
        EXPECT_LE(p.y, window.yMax() + 0.5f) << x << "," << z;
        floor = {std::min(floor.x0, p.x), std::min(floor.y0, top - p.y), std::max(floor.x1, p.x),
                 std::max(floor.y1, top - p.y)};
      }
    }
  }
  // The floor fills the window one way or the other, less the rim.
  float fill = std::max((floor.x1 - floor.x0) / window.width, (floor.y1 - floor.y0) / window.height);
  EXPECT_GT(fill, 0.8f);
  nlohmann::json dump = StateDump::Build(*program->scene());
  bool sawLabel = false;
  for (const auto& control : dump["controls"]) {
    ASSERT_TRUE(control.contains("rect")) << control.dump();
    EXPECT_FALSE(BoxOf(control["rect"]).Overlaps(floor)) << control.dump();
    sawLabel = sawLabel || control["name"] == "TotalLabel";
  }
  EXPECT_TRUE(sawLabel);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, TableViewFitTest,
    ::testing::Values(FitCase{{540, 960}, 1}, FitCase{{540, 960}, 100}, FitCase{{1080, 1920}, 6},
                      FitCase{{720, 1560}, 12}, FitCase{{768, 1024}, 30}, FitCase{{1024, 768}, 100},
                      FitCase{{1024, 768}, 2}, FitCase{{360, 1080}, 30}, FitCase{{1280, 720}, 6}),
    [](const ::testing::TestParamInfo<FitCase>& c) {
      return TestNameFromText(std::to_string(c.param.screen.width) + "x" + std::to_string(c.param.screen.height) +
                              " with " + std::to_string(c.param.dice) + " dice");
    });

// The screen's area less the banner's strip along its bottom edge.
float ScreenAboveBanner(int width, int height) {
  return static_cast<float>(width) * static_cast<float>(height - engine::ads::AdSize::AnchoredAdaptive(width, height).height);
}

// On a landscape screen the controls stand in a column at the side and the title over the
// table's top edge: the window the floor is fitted into takes most of the screen, also after
// a turn from portrait and a roll.
TEST_F(TableViewTest, ALandscapeScreenGivesTheTableMostOfItAlsoAfterATurn) {
  for (Screen screen : {Screen{1024, 768}, Screen{1280, 720}}) {
    std::unique_ptr<Program> started = Start(screen, 6);
    auto* view = started->scene()->FindObjectOfType<DiceTableView>();
    ASSERT_NE(view, nullptr);
    engine::Rect window = view->FloorWindow();
    EXPECT_GT(window.width * window.height, 0.65f * ScreenAboveBanner(screen.width, screen.height))
        << screen.width << "x" << screen.height;
  }
  std::unique_ptr<Program> turned =
      Start({540, 960}, 6, "until roll-ended 120\nscreen 1024x768\nhold RollButton 0.3\nuntil roll-ended 120\nquit\n");
  auto* view = turned->scene()->FindObjectOfType<DiceTableView>();
  ASSERT_NE(view, nullptr);
  engine::Rect window = view->FloorWindow();
  EXPECT_GT(window.width * window.height, 0.65f * ScreenAboveBanner(1024, 768));
  // The floor's far corners on screen: inside the window, filling it one way or the other.
  engine::Rect inner = view->arena->Inner();
  engine::Vector3 low = view->camera3D->WorldToScreenPoint({inner.xMin(), 0.0f, inner.yMin()});
  engine::Vector3 high = view->camera3D->WorldToScreenPoint({inner.xMax(), 0.0f, inner.yMax()});
  float width = std::abs(high.x - low.x);
  float height = std::abs(high.y - low.y);
  EXPECT_LE(width, window.width + 0.5f);
  EXPECT_LE(height, window.height + 0.5f);
  EXPECT_GT(std::max(width / window.width, height / window.height), 0.8f);
}

struct Turn {
  Screen from;
  Screen to;
};

class TableViewTurnTest : public TableViewTest, public ::testing::WithParamInterface<Turn> {};

// Turned while the dice rest, the floor takes the window's new shape at once and the camera
// eases to it: no die moves or changes its face, the newest entry stays, and once the ease is
// over every die and every mark lies on screen inside the table's window.
TEST_P(TableViewTurnTest, TheFloorRefitsAroundTheRestingDiceAndTheCameraEasesToIt) {
  Turn turn = GetParam();
  std::string size = std::to_string(turn.to.width) + "x" + std::to_string(turn.to.height);
  std::unique_ptr<Program> program =
      Start(turn.from, 12, "until roll-ended 120\nwait 0.5\n" + DumpLine("before.json") + "screen " + size + "\nquit\n");
  engine::Scene& scene = *program->scene();
  auto* view = scene.FindObjectOfType<DiceTableView>();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->isEasing()) << "the camera eases to the new fit";
  FixedSteps::Run(scene, view->turnEaseTime + 0.5f);
  EXPECT_FALSE(view->isEasing());
  nlohmann::json before = ReadDump("before.json");
  nlohmann::json after = StateDump::Build(scene);
  ASSERT_EQ(after["dice"].size(), before["dice"].size());
  EXPECT_EQ(after["history"], before["history"]);
  engine::Rect window = view->FloorWindow();
  Box table{window.xMin() - 0.5f, static_cast<float>(turn.to.height) - window.yMax() - 0.5f, window.xMax() + 0.5f,
            static_cast<float>(turn.to.height) - window.yMin() + 0.5f};
  for (std::size_t i = 0; i < after["dice"].size(); ++i) {
    const auto& die = after["dice"][i];
    EXPECT_TRUE(die["rest"].get<bool>()) << die.dump();
    EXPECT_EQ(die["value"], before["dice"][i]["value"]) << die.dump();
    // A resting die creeps by a millimetre or so under the solver; none is put anywhere else.
    for (int axis = 0; axis < 3; ++axis)
      EXPECT_NEAR(die["position"][axis].get<float>(), before["dice"][i]["position"][axis].get<float>(), 0.01f) << die.dump();
    ASSERT_FALSE(die["screen"].is_null()) << die.dump();
    EXPECT_TRUE(table.Contains(die["screen"][0], die["screen"][1])) << die.dump();
    ASSERT_FALSE(die["mark"]["rect"].is_null()) << die.dump();
    Box mark = BoxOf(die["mark"]["rect"]);
    EXPECT_TRUE(table.Contains(mark.x0, mark.y0) && table.Contains(mark.x1, mark.y1)) << die.dump();
  }
  // The floor in the window's shape: it fills the window one way or the other.
  engine::Rect inner = view->arena->Inner();
  engine::Vector3 low = view->camera3D->WorldToScreenPoint({inner.xMin(), 0.0f, inner.yMin()});
  engine::Vector3 high = view->camera3D->WorldToScreenPoint({inner.xMax(), 0.0f, inner.yMax()});
  EXPECT_GT(std::abs(high.x - low.x) / window.width, 0.8f);
  EXPECT_GT(std::abs(high.y - low.y) / window.height, 0.8f);
}

INSTANTIATE_TEST_SUITE_P(Turns, TableViewTurnTest,
                         ::testing::Values(Turn{{540, 960}, {1024, 768}}, Turn{{1024, 768}, {540, 960}}),
                         [](const ::testing::TestParamInfo<Turn>& c) {
                           return TestNameFromText(std::to_string(c.param.from.width) + "x" +
                                                   std::to_string(c.param.from.height) + " to " +
                                                   std::to_string(c.param.to.width) + "x" + std::to_string(c.param.to.height));
                         });

// Small sets get big dice: the face of a six-sided die at least 64 pixels across at 540 x 960;
// a hundred dice get a floor that many times larger.
TEST_F(TableViewTest, TheArenaGrowsWithTheDice) {
  std::unique_ptr<Program> few = Start({540, 960}, 6);
  auto* view = few->scene()->FindObjectOfType<DiceTableView>();
  ASSERT_NE(view, nullptr);
  engine::Vector3 a = view->camera3D->WorldToScreenPoint({0.0f, 0.0f, 0.0f});
  engine::Vector3 b = view->camera3D->WorldToScreenPoint({0.577f, 0.0f, 0.0f});
  EXPECT_GE(std::abs(b.x - a.x), 64.0f);
  engine::Rect small = view->arena->Inner();
  std::unique_ptr<Program> many = Start({540, 960}, 100);
  view = many->scene()->FindObjectOfType<DiceTableView>();
  engine::Rect large = view->arena->Inner();
  EXPECT_GT(large.width * large.height, 8.0f * small.width * small.height);
}

struct RollCase {
  Screen screen;
  int dice;
  int rolls;
};

void PrintTo(const RollCase& c, std::ostream* out) {
  *out << c.screen.width << "x" << c.screen.height << ", " << c.rolls << " rolls of " << c.dice << " dice";
}

class TableViewRollTest : public TableViewTest, public ::testing::WithParamInterface<RollCase> {};

// After each roll: every die rests with its centre on screen and outside every control's,
// the total label's and the result panel's rectangle; six dice or fewer at 540 x 960 have
// an outline of at least 32 pixels' radius.
TEST_P(TableViewRollTest, NoDieRestsUnderTheBands) {
  RollCase c = GetParam();
  std::string script = "until roll-ended 60\n";
  for (int roll = 0; roll < c.rolls; ++roll) {
    std::filesystem::path dump = folder / ("roll" + std::to_string(roll) + ".json");
    script += "hold RollButton 0.3\nuntil roll-ended 60\ndump " + dump.string() + "\n";
  }
  Start(c.screen, c.dice, script + "quit\n");
  for (int roll = 0; roll < c.rolls; ++roll) {
    nlohmann::json dump = ReadDump("roll" + std::to_string(roll) + ".json");
    ASSERT_FALSE(dump.is_null()) << "roll " << roll;
    std::vector<std::pair<std::string, Box>> covers;
    for (const auto& control : dump["controls"]) covers.emplace_back(control["name"], BoxOf(control["rect"]));
    ASSERT_EQ(dump["dice"].size(), static_cast<std::size_t>(c.dice));
    for (const auto& die : dump["dice"]) {
      ASSERT_TRUE(die["rest"].get<bool>()) << die.dump();
      ASSERT_FALSE(die["screen"].is_null()) << "off screen: " << die.dump();
      float x = die["screen"][0], y = die["screen"][1];
      EXPECT_TRUE(x >= 0 && y >= 0 && x <= c.screen.width && y <= c.screen.height) << die.dump();
      for (const auto& [name, box] : covers) EXPECT_FALSE(box.Contains(x, y)) << "under " << name << ": " << die.dump();
      if (c.dice <= 6 && c.screen.width == 540) {
        EXPECT_GE(die["screenRadius"].get<float>(), 32.0f) << die.dump();
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, TableViewRollTest,
                         ::testing::Values(RollCase{{540, 960}, 1, 3}, RollCase{{540, 960}, 6, 3},
                                           RollCase{{1024, 768}, 12, 2}, RollCase{{720, 1560}, 30, 1},
                                           RollCase{{768, 1024}, 100, 1}),
    [](const ::testing::TestParamInfo<RollCase>& c) {
      return TestNameFromText(std::to_string(c.param.screen.width) + "x" + std::to_string(c.param.screen.height) +
                              " with " + std::to_string(c.param.dice) + " dice");
    });

}  // namespace
