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
#include "dice/ui/OrinUiCommon.h"
#include "dice/ui/OrinUiDialog1Button.h"
#include "engine/ui/TouchBox.h"
#include "engine/ui/Utf8.h"
#include "tests/DebugBuildFlag.h"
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

// Seven kinds and a tens die do not fit beside the title's place even smaller and on two
// lines: the title is shortened with "…", stays readable, and a tap shows the whole name.
class TitleTest : public ScriptRunFixture {};

TEST_F(TitleTest, ANameThatCannotFitIsShortenedAndATapShowsItWhole) {
  ASSERT_EQ(RunKeepingScene("until roll-ended\ntap DiceButton_d4\nwait 0.5\n",
                                {"--screen", "540x960", "--set", std::string(kSixKinds) + ",2d6,d10:normal:red:x10"}),
            0)
      << err.str();
  engine::Scene& scene = *keptProgram->scene();
  DiceTitle& title = *scene.FindObjectOfType<DiceTitle>();
  std::string whole = scene.FindObjectOfType<DiceMain>()->CurrentDice().Resource().Name();
  EXPECT_TRUE(title.IsShortened());
  EXPECT_TRUE(title.ShownText().ends_with("\u2026")) << title.ShownText();
  EXPECT_EQ(title.GetText(), whole);
  EXPECT_GE(title.label->fontSize, DiceTitle::kMinFontSize);
  EXPECT_GT(title.touchBox->size.x, 0.0f) << "the shortened title takes a tap";
  title.OnTapTitle();
  OrinUiCommon& dialogs = *OrinUiCommon::GetInstance();
  ASSERT_TRUE(dialogs.dialog1Button->IsOpen());
  EXPECT_EQ(dialogs.dialog1Button->CurrentText(), whole);
}

// The plain table shows the short name; where it cuts the name a tap on the title (through
// the touch path, as a finger) shows the whole name, and where it keeps it whole the title
// takes no tap. As a release build runs: a debug build's overlay tap lies over the title.
TEST_F(TitleTest, TheTablesShortNameShowsTheWholeNameOnATapWhenItCutsIt) {
  DebugBuildFlag release(false);
  struct Case {
    const char* dice;
    const char* shown;
    bool cut;
  };
  for (const Case& c : {Case{kSixKinds, "1D4+..", true}, Case{"2d6", "2D6", false}, Case{"10d20", "10D20", false}}) {
    std::string tap = c.cut ? "tap Title\nframes 2\n" : "";
    ASSERT_EQ(RunKeepingScene("until roll-ended 60\n" + DumpLine() + tap, {"--set", c.dice}), 0) << err.str();
    engine::Scene& scene = *keptProgram->scene();
    DiceTitle& title = *scene.FindObjectOfType<DiceTitle>();
    if (!c.cut) title.OnTapTitle();
    EXPECT_EQ(title.ShownText(), c.shown);
    EXPECT_EQ(title.IsShortened(), c.cut) << c.shown;
    bool listed = false;
    nlohmann::json dump = ReadDump();
    for (const auto& control : dump["controls"]) listed = listed || control["name"] == "Title";
    EXPECT_EQ(listed, c.cut) << c.shown << ": the title is a control only when it cuts the name";
    OrinUiCommon& dialogs = *OrinUiCommon::GetInstance();
    EXPECT_EQ(dialogs.dialog1Button->IsOpen(), c.cut) << c.shown;
    if (c.cut) {
      EXPECT_EQ(dialogs.dialog1Button->CurrentText(), scene.FindObjectOfType<DiceMain>()->CurrentDice().Resource().Name());
    }
  }
}

// The result panel pops in from a larger size; from its first frame it stays clear of the
// title over it, on a phone held upright and turned.
TEST_F(TitleTest, TheResultPanelNeverCoversTheTitle) {
  for (const char* screen : {"540x960", "1024x768", "720x1560"}) {
    ASSERT_EQ(RunScript("until roll-ended 60\nhold RollButton 0.3\nuntil roll-ended 60\n" + DumpLine() + "quit\n",
                        {"--screen", screen, "--set", kSixKinds}),
              0)
        << err.str();
    nlohmann::json dump = ReadDump();
    nlohmann::json title, panel;
    for (const auto& text : dump["texts"]) if (text["name"] == "Title") title = text["rect"];
    for (const auto& control : dump["controls"]) if (control["name"] == "ResultView") panel = control["rect"];
    ASSERT_FALSE(title.is_null() || panel.is_null()) << screen;
    bool apart = title[0].get<float>() + title[2].get<float>() <= panel[0].get<float>() ||
                 panel[0].get<float>() + panel[2].get<float>() <= title[0].get<float>() ||
                 title[1].get<float>() + title[3].get<float>() <= panel[1].get<float>() ||
                 panel[1].get<float>() + panel[3].get<float>() <= title[1].get<float>();
    EXPECT_TRUE(apart) << screen << ": title " << title << ", popping panel " << panel;
  }
}

// Six characters are centred on the title's place, seven and more grow to its left. The
// table's short names never pass six ("10D6.."); full names, shown over the picker, do.
TEST_F(TitleTest, SixCharactersAreCentredSevenAndMoreRightAligned) {
  struct Case {
    std::string dice;
    std::string shown;
    engine::Pivot pivot;
  };
  for (const Case& c : {Case{"d20", "1D20", engine::Pivot::Center}, Case{"100d12", "100D12", engine::Pivot::Center},
                        Case{"d4,d6", "1D4 +1D6", engine::Pivot::Right}}) {
    ASSERT_EQ(RunKeepingScene("until roll-ended 60\ntap DiceButton_d4\nwait 0.5\n", {"--set", c.dice}), 0) << err.str();
    DiceTitle& title = *keptProgram->scene()->FindObjectOfType<DiceTitle>();
    EXPECT_EQ(title.ShownText(), c.shown);
    EXPECT_EQ(title.label->pivot, c.pivot) << c.shown;
  }
}

}  // namespace
