// The roll history the table controller keeps: entries built from the table, at most 100,
// the newest following the table, cleared on request.
#include <vector>

#include "catalog/DiceData.h"
#include "dice/Die.h"
#include "history/DiceLogData.h"
#include "tests/history/TableFixture.h"

namespace {

using Data = DiceResourceData;
const Data kD20{Data::TYPE::d20, Data::MAT_TYPE::normal, Data::COLOR::red, Data::FONT_TYPE::number};
const Data kTens{Data::TYPE::d10, Data::MAT_TYPE::dia, Data::COLOR::red, Data::FONT_TYPE::x10};

class RollHistoryTest : public TableFixture {
 protected:
  // Sets the faces so that the six twenty-sided dice total `total` (6 to 120).
  void ShowTotal(int total) {
    int left = total;
    const auto& dice = main->CurrentDice().DiceList();
    for (std::size_t i = 0; i < dice.size(); ++i) {
      int rest = static_cast<int>(dice.size() - i - 1);
      // Takes as much as possible while leaving at least 1 for each later die. A total of 30 on
      // six dice gives min(20, 30 - 5) = 20, then min(20, 10 - 4) = 6, then 1 four times.
      int face = std::min(20, left - rest);
      dice[i]->GetDie()->value = face;
      left -= face;
    }
  }
};

TEST_F(RollHistoryTest, AnEntryRecordsTotalNameAndEveryDieInTableOrder) {
  StoreTable({kD20, kTens});
  Settle();
  const auto& dice = main->CurrentDice().DiceList();
  dice[0]->GetDie()->value = 17;
  dice[1]->GetDie()->value = 4;
  // Settling has already recorded the start-up result, so this appends another entry, and the test
  // reads the last one.
  main->AddLog();
  const DiceLogData& entry = main->GetLogList().back();
  EXPECT_EQ(entry.Total(), 57);
  EXPECT_EQ(entry.Name(), "1D20 +1DPercent");
  ASSERT_EQ(entry.ValueList().size(), 2u);
  EXPECT_EQ(entry.ValueList()[0].value, 17);
  EXPECT_EQ(entry.ValueList()[0].data, kD20);
  EXPECT_EQ(entry.ValueList()[1].value, 40) << "the counted value, a tens die's face times ten";
  EXPECT_EQ(entry.ValueList()[1].data, kTens);
}

TEST_F(RollHistoryTest, TheHundredAndFirstRollDropsTheFirstEntry) {
  StoreTable(std::vector<Data>(6, kD20));
  Settle();
  // Drops the start-up result, so that the rolls below are the only entries counted.
  main->ClearLogList();
  for (int roll = 1; roll <= 101; ++roll) {
    // Totals run from 11 to 111, inside the range six dice can show. Each roll has its own total,
    // which identifies the entry that was dropped: roll 1 with 11 is gone and roll 2 with 12 is
    // first.
    ShowTotal(roll + 10);
    main->AddLog();
  }
  const std::vector<DiceLogData>& log = main->GetLogList();
  ASSERT_EQ(log.size(), static_cast<std::size_t>(DiceMain::LOG_MAX));
  EXPECT_EQ(log.front().Total(), 12) << "entries 2 to 101 remain, oldest first";
  EXPECT_EQ(log.back().Total(), 111);
}

TEST_F(RollHistoryTest, RefreshReplacesTheNewestEntryAndNeedsOne) {
  StoreTable(std::vector<Data>(6, kD20));
  Settle();
  main->ClearLogList();
  main->RefreshLog(0);
  EXPECT_TRUE(main->GetLogList().empty()) << "nothing to refresh in an empty history";
  ShowTotal(30);
  main->AddLog();
  ShowTotal(40);
  main->AddLog();
  // Changes the dice without adding an entry. The refresh then replaces the 40 with 45 and leaves
  // the older 30 alone.
  ShowTotal(45);
  main->RefreshLog(0);
  ASSERT_EQ(main->GetLogList().size(), 2u);
  EXPECT_EQ(main->GetLogList()[0].Total(), 30);
  EXPECT_EQ(main->GetLogList()[1].Total(), 45) << "read from the table, not from the argument";
}

TEST_F(RollHistoryTest, AfterARestartTheHistoryIsEmpty) {
  Settle();
  ASSERT_EQ(main->GetLogList().size(), 1u) << "the start-up set's first result";
  Restart();
  // One frame only: Settle() would wait until the new run has recorded its own first result.
  Step();
  EXPECT_TRUE(main->GetLogList().empty()) << "the history is never stored";
}

}  // namespace
