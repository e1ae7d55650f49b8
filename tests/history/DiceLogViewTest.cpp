// The history screen on the real table and screen: rows newest first that grow by whole
// icon rows, tinted outlines with readable numbers, clearing, and the slide-in.
#include <string>
#include <vector>

#include "catalog/DiceData.h"
#include "dice/ui/OrinUiDialog2Button.h"
#include "dice/Die.h"
#include "engine/gesture/TouchGestures.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/Localization.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/TouchBox.h"
#include "history/DiceLogItem.h"
#include "history/DiceLogView.h"
#include "persistence/OrinSave.h"
#include "tests/history/TableFixture.h"

namespace {

using Data = DiceResourceData;
using TYPE = Data::TYPE;
using COLOR = Data::COLOR;

// Fixes the material and the number font, so the tests vary shape and colour alone.
Data Die(TYPE type, COLOR color) { return {type, Data::MAT_TYPE::normal, color, Data::FONT_TYPE::number}; }

// Runs each test on a table restarted with its screen, since the base set-up builds the table
// without one. The view pointer belongs to that scene, so a test that restarts again has to fetch
// it anew.
class DiceLogViewTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    Restart(true);
    view = ui.logView;
    ASSERT_NE(view, nullptr);
  }
  // Puts the set on the table and waits for its result, which the history records.
  void Roll(std::vector<Data> dice) {
    // The count is read before the dice are replaced, so the wait ends on an entry added by the
    // new set and not on one already there. The roll also has to be idle again within 20 s.
    std::size_t before = main->GetLogList().size();
    main->ReplaceDiceSet(std::move(dice));
    ASSERT_TRUE(RunUntil([&] { return Idle() && main->GetLogList().size() > before; }, 20.0f));
  }
  std::vector<DiceLogItem*> Rows() const {
    std::vector<DiceLogItem*> rows;
    // Rows come back in the order of the scroll view's children, which the tests expect to be
    // newest first; a child without a DiceLogItem is passed over.
    for (engine::Transform* child : view->scrollView->transform().children()) {
      if (auto* row = child->gameObject().GetComponent<DiceLogItem>()) rows.push_back(row);
    }
    return rows;
  }
  static std::vector<engine::SpriteWidget*> Icons(const DiceLogItem& row) {
    // Searching below root yields the dice icons alone; the row's backgrounds, its index and its
    // total are reached through the row's own fields.
    return row.root->GetComponentsInChildren<engine::SpriteWidget>();
  }
  static std::vector<engine::LabelWidget*> Numbers(const DiceLogItem& row) {
    return row.root->GetComponentsInChildren<engine::LabelWidget>();
  }

  DiceLogView* view = nullptr;
};

TEST_F(DiceLogViewTest, RowsStackNewestFirstAndGrowByWholeIconRows) {
  Settle();
  struct Case {
    int dice;
    int iconRows;
  };
  // Five icons fit in a row, so the rows needed are the dice divided by five, rounded up: 4 and 5
  // dice take one, 6 take two and 11 take three.
  const Case cases[] = {{4, 1}, {5, 1}, {6, 2}, {11, 3}};
  for (const Case& c : cases) Roll(std::vector<Data>(static_cast<std::size_t>(c.dice), Die(TYPE::d8, COLOR::red)));
  main->OnTapLog();
  std::vector<DiceLogItem*> rows = Rows();
  ASSERT_EQ(rows.size(), 5u) << "the start-up result and four rolls";
  // Holds the upper edge of the next row. It starts at 0 and drops by each row's height, so a gap
  // or an overlap shows up as a wrong centre.
  float top = 0.0f;
  for (std::size_t i = 0; i < 4; ++i) {
    // The list is newest first and the cases were rolled in order, so row 0 belongs to the last
    // case, 11 dice. The log itself is oldest first, with the start-up result at 0, hence entry 4
    // - i for row i.
    const Case& c = cases[3 - i];
    DiceLogItem& row = *rows[i];
    SCOPED_TRACE(std::to_string(c.dice) + " dice");
    EXPECT_EQ(row.indexLabel->text(), std::to_string(i + 1) + ".") << "counted from 1";
    EXPECT_EQ(row.label->text(), std::to_string(main->GetLogList()[4 - i].Total()));
    ASSERT_EQ(Icons(row).size(), static_cast<std::size_t>(c.dice));
    float height = row.touchBox->size.y;
    // The oldest row, the start-up result, has one row of icons, so its height is the base that
    // the others are measured from.
    float base = rows[4]->touchBox->size.y;
    EXPECT_FLOAT_EQ(height, base + row.iconH * static_cast<float>(c.iconRows - 1));
    EXPECT_FLOAT_EQ(row.bgArray[0]->height, rows[4]->bgArray[0]->height + row.iconH * static_cast<float>(c.iconRows - 1));
    // A row grows about its centre, so its top edge rises by half the growth and the contents must
    // rise with it. Eleven dice add two icon rows, which lifts root by one iconH.
    EXPECT_FLOAT_EQ(row.root->transform().localPosition.y, row.iconH * static_cast<float>(c.iconRows - 1) * 0.5f)
        << "the first icon row stays at the top";
    EXPECT_FLOAT_EQ(row.label->transform().localPosition.y, row.root->transform().localPosition.y)
        << "the total stays beside the first icon row";
    EXPECT_FLOAT_EQ(row.indexLabel->transform().localPosition.y, row.root->transform().localPosition.y);
    EXPECT_FLOAT_EQ(row.transform().localPosition.y, top - height * 0.5f) << "no gap above the row";
    top -= height;
    std::vector<float> xs;
    for (engine::SpriteWidget* icon : Icons(row)) {
      // Icons at the same height as the first one form the first icon row; their x positions are
      // gathered in child order.
      if (icon->transform().localPosition.y == Icons(row)[0]->transform().localPosition.y) {
        xs.push_back(icon->transform().localPosition.x);
      }
    }
    // Places lie 80 apart from the left edge and are not centred for a short row: four dice fill
    // -185 to 55 and leave 135 empty.
    std::vector<float> firstRow = {-185.0f, -105.0f, -25.0f, 55.0f, 135.0f};
    firstRow.resize(std::min<std::size_t>(5, static_cast<std::size_t>(c.dice)));
    EXPECT_EQ(xs, firstRow);
  }
}

TEST_F(DiceLogViewTest, OutlinesTakeTheDiceColoursAndNumbersStayReadable) {
  Settle();
  // Two light dice and two dark ones, so both number colours are needed: black on white and
  // yellow, white on black and blue.
  const std::vector<Data> dice = {Die(TYPE::d4, COLOR::white), Die(TYPE::d6, COLOR::yellow),
                                  Die(TYPE::d12, COLOR::black), Die(TYPE::d20, COLOR::blue)};
  Roll(dice);
  main->OnTapLog();
  DiceLogItem& row = *Rows().front();
  std::vector<engine::SpriteWidget*> icons = Icons(row);
  std::vector<engine::LabelWidget*> numbers = Numbers(row);
  ASSERT_EQ(icons.size(), 4u);
  ASSERT_EQ(numbers.size(), 4u);
  const engine::Color black{0.0f, 0.0f, 0.0f, 1.0f};
  const engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
  const engine::Color numberColours[] = {black, black, white, white};
  for (std::size_t i = 0; i < dice.size(); ++i) {
    SCOPED_TRACE(std::string(ToString(dice[i].type)) + " " + std::string(ToString(dice[i].color)));
    EXPECT_EQ(icons[i]->spriteName, dice[i].GetLogIconName());
    EXPECT_EQ(icons[i]->color, dice[i].GetLogIconColor());
    EXPECT_EQ(numbers[i]->color, numberColours[i]);
    // Icons follow the order of the dice on the table, so number i must match the value shown by
    // die i.
    EXPECT_EQ(numbers[i]->text(), std::to_string(main->CurrentDice().DiceList()[i]->GetValue()));
    // The d4 outline is drawn at nine tenths of the size of the others.
    float scale = dice[i].type == TYPE::d4 ? 0.9f : 1.0f;
    EXPECT_FLOAT_EQ(icons[i]->transform().localScale.x, scale);
  }
}

TEST_F(DiceLogViewTest, ClearingEmptiesTheListAndReopeningShowsNothing) {
  Settle();
  main->OnTapLog();
  EXPECT_TRUE(main->isCloseMainUI);
  EXPECT_FALSE(engine::TouchGestures::IsEnabled()) << "the table's touches are off while the screen is open";
  EXPECT_FALSE(ui.mainUI->activeSelf());
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_FALSE(view->emptyNote->activeSelf());
  OrinUiDialog2Button& question = *ui.dialogs.dialog2Button;
  view->gameObject().SendMessage("OnTapClear");
  ASSERT_TRUE(question.IsOpen()) << "clearing asks first";
  EXPECT_EQ(question.CurrentText(), engine::Localization::Get("LOG_CLEAR_QUESTION"));
  // Button 2 answers no and button 1, further down, answers yes; the frame run after each lets any
  // removal of rows take effect before they are counted.
  question.OnTapButton2();
  Step();
  EXPECT_EQ(Rows().size(), 1u) << "no keeps the history";
  EXPECT_EQ(main->GetLogList().size(), 1u);
  view->gameObject().SendMessage("OnTapClear");
  question.OnTapButton1();
  Step();
  EXPECT_TRUE(Rows().empty());
  EXPECT_TRUE(main->GetLogList().empty());
  EXPECT_TRUE(view->emptyNote->activeSelf()) << "an empty history says so";
  EXPECT_TRUE(view->gameObject().activeSelf()) << "the screen stays open";
  view->gameObject().SendMessage("OnTapBack");
  EXPECT_FALSE(view->gameObject().activeSelf());
  EXPECT_TRUE(engine::TouchGestures::IsEnabled());
  EXPECT_TRUE(ui.mainUI->activeSelf());
  // Opening again fills the list from the log, so this shows that the log was emptied and not just
  // the rows on screen.
  main->OnTapLog();
  Step();
  EXPECT_TRUE(Rows().empty());
  EXPECT_TRUE(view->emptyNote->activeSelf());
}

// The arrow at the foot of the list shows only while the list goes on below the window:
// at the list's end it is hidden although the last row lies under it.
TEST_F(DiceLogViewTest, TheScrollArrowShowsOnlyWhileThereIsMoreBelow) {
  OrinSave::GetInstance()->WriteBool(OrinSave::KEY_BOOL::END_TUTORIAL, true);  // no tutorial filter over the list
  Restart(true);
  // The restart destroyed the scene that the pointer from SetUp belonged to.
  view = ui.logView;
  Settle();
  main->OnTapLog();
  Run(1.0f);
  engine::GameObject& shown = view->transform().Find("LogScrollAllow/View")->gameObject();
  EXPECT_FALSE(shown.activeSelf()) << "one row: nothing to scroll";
  view->gameObject().SendMessage("OnTapBack");
  // Eleven rolls and the start-up result give twelve rows, more than the window holds.
  for (int roll = 0; roll < 11; ++roll) Roll({Die(TYPE::d6, COLOR::white)});
  main->OnTapLog();
  Run(1.0f);
  EXPECT_TRUE(shown.activeSelf()) << "twelve rows: more below the window";
  view->scrollView->MoveRelative({0.0f, 5000.0f, 0.0f});  // pulled far up: it springs back to the list's end
  Run(2.0f);
  // An offset near zero means the list has sprung back inside its bounds, so the arrow is judged
  // at rest and not during the overshoot.
  ASSERT_NEAR(view->scrollView->ConstrainOffset().y, 0.0f, 0.5f) << "at rest at the end";
  EXPECT_FALSE(shown.activeSelf()) << "at the list's end";
  view->scrollView->ResetPosition();
  Run(0.5f);
  EXPECT_TRUE(shown.activeSelf()) << "back at the top";
}

TEST_F(DiceLogViewTest, TheScreenSlidesInFromBelow) {
  Settle();
  main->OnTapLog();
  // Read before a frame has run: opening itself has to put the screen at its starting place.
  EXPECT_FLOAT_EQ(view->transform().localPosition.y, view->scrollY);
  Run(view->scrollTime * 0.5f);
  // The screen travels from scrollY, which is below zero, up to 0, so a greater y is further
  // along. Starting from -100, a steady motion would be at -50 by now, and an eased-out one is
  // already above that.
  EXPECT_GT(view->transform().localPosition.y, view->scrollY * 0.5f) << "eased out: more than half way at half time";
  Run(view->scrollTime);
  EXPECT_FLOAT_EQ(view->transform().localPosition.y, 0.0f);
}

}  // namespace
