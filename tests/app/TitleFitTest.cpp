// The set's title stays on screen whole: a name too long for the room beside its place is
// set smaller, on a tall phone screen and on a landscape one, and a name that fits keeps
// the title's own size.
#include <gtest/gtest.h>

#include <string>

#include "app/StateDump.h"
#include "catalog/DiceDataSet.h"
#include "catalog/DiceResourceDataSet.h"
#include "dice/DiceMain.h"
#include "dice/DiceTitle.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/WidgetCamera.h"
#include "tests/app/ScriptRunFixture.h"

namespace {

constexpr const char* kSixKinds = "d4:normal:red,d6:normal:blue,d8:normal:green,d10:normal:yellow,d12:normal:black,d20:dia:white";
constexpr int kBuiltFontSize = 44;  // the title's size in the table's UI

struct TitleCase {
  const char* screen;
  const char* dice;
  bool smaller;  // the full name needs a smaller size there
};

class TitleFitTest : public ScriptRunFixture, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(TitleFitTest, TheFullNameShowsWholeInsideTheScreensWidth) {
  // The picker covers the table, so the title shows the set's full name.
  ASSERT_EQ(RunKeepingScene("until roll-ended\ntap DiceButton_d4\nwait 0.5\n",
                            {"--screen", GetParam().screen, "--set", GetParam().dice}),
            0)
      << err.str();
  engine::Scene& scene = *keptProgram->scene();
  const DiceTitle* title = scene.FindObjectOfType<DiceTitle>();
  ASSERT_NE(title, nullptr);
  engine::LabelWidget& label = *title->label;
  EXPECT_EQ(label.text(), scene.FindObjectOfType<DiceMain>()->CurrentDice().Resource().Name()) << "never cut";
  EXPECT_EQ(label.fontSize < kBuiltFontSize, GetParam().smaller) << label.fontSize;

  label.ProcessText();  // a headless run without pictures lays text out only when asked
  const engine::Camera& view = *engine::WidgetCamera::current(scene)->camera();
  engine::Rect printed = view.WorldToScreenBounds(label.worldCorners());
  engine::Rect screen = view.pixelRect();
  EXPECT_GE(printed.x, screen.x) << GetParam().screen;
  EXPECT_LE(printed.x + printed.width, screen.x + screen.width) << GetParam().screen;
  // Set smaller only as far as needed: it fills the half of the screen it grows into.
  if (GetParam().smaller) {
    EXPECT_GT(printed.width, screen.width * 0.4f) << "still a title, not a speck";
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, TitleFitTest,
                         ::testing::Values(TitleCase{"540x960", kSixKinds, true}, TitleCase{"1024x768", kSixKinds, true},
                                           TitleCase{"540x960", "2d6,d20", false}),
                         [](const auto& example) {
                           std::string name = std::string(example.param.screen) + (example.param.smaller ? "_long" : "_short");
                           for (char& c : name) c = c == 'x' ? '_' : c;
                           return name;
                         });

}  // namespace
