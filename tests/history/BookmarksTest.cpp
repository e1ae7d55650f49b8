// The bookmarks the table controller keeps and stores: the first-start pair, adding,
// opening, removing, and what a restart reads back.
#include <algorithm>
#include <string>
#include <vector>

#include "catalog/DiceData.h"
#include "tests/history/TableFixture.h"

namespace {

using Data = DiceResourceData;
const Data kPips{Data::TYPE::d6, Data::MAT_TYPE::normal, Data::COLOR::white, Data::FONT_TYPE::dots};
const Data kD12{Data::TYPE::d12, Data::MAT_TYPE::dia, Data::COLOR::green, Data::FONT_TYPE::number};
const Data kD4{Data::TYPE::d4, Data::MAT_TYPE::normal, Data::COLOR::black, Data::FONT_TYPE::number};
// Both identifiers are written out instead of being taken from ID(), so a change in how
// identifiers are formed fails these tests. Sets stored under the old form would no longer be
// found either.
const std::string kD100Id = "ID_DiceListD03112D13140";
const std::string kTwoPipsId = "ID_DiceListD01001D11001";

class BookmarksTest : public TableFixture {
 protected:
  std::vector<std::string> Ids() const {
    std::vector<std::string> ids;
    for (const DiceResourceDataSet& set : main->BookMarkSets()) ids.push_back(set.ID());
    return ids;
  }
  // Reads the live dice and not the set's own list, so it shows what was really built on the
  // table.
  std::vector<Data> TableEntries() const {
    std::vector<Data> entries;
    for (const auto& data : main->CurrentDice().DiceList()) entries.push_back(data->ResourceData());
    return entries;
  }
  // Tells a missing key from an empty value, which Stored() cannot do because it returns "" for
  // both.
  bool ListKeyStored() { return engine::Prefs::HasKey("BOOK_MARKS"); }
};

TEST_F(BookmarksTest, FirstStartBookmarksThePercentilePairThenTheTwoPipDiceOnce) {
  Step();
  ASSERT_EQ(Ids(), (std::vector<std::string>{kD100Id, kTwoPipsId}));
  EXPECT_EQ(main->BookMarkSets()[0].Name(), "D100");
  EXPECT_EQ(main->BookMarkSets()[1].Name(), "2D6");
  EXPECT_EQ(Stored("BOOK_MARKS"), kD100Id + "," + kTwoPipsId);
  // This flag, not the list, records that the defaults were given out. That is why the emptied
  // list below stays empty after a restart.
  EXPECT_TRUE(OrinSave::GetInstance()->ReadBool(OrinSave::KEY_BOOL::END_DEFAUT_BOOKMARK, false));

  main->RemoveBookmark(kD100Id);
  main->RemoveBookmark(kTwoPipsId);
  EXPECT_TRUE(main->BookMarkSets().empty());
  EXPECT_FALSE(ListKeyStored()) << "an empty list removes the key";
  Restart();
  Step();
  EXPECT_TRUE(main->BookMarkSets().empty()) << "deleted defaults stay deleted";
}

TEST_F(BookmarksTest, ARestartReadsTheListInOrderWithEachSetFromItsRecord) {
  // Stored before the first step, because the table loads its dice when it starts. The order d12,
  // d4 is kept in the set's data, while the name lists the d4 first.
  StoreTable({kD12, kD4});
  Settle();
  main->AddBookMark();
  // Kept as a string of its own, since Restart() destroys the scene and the controller with it.
  std::string added = main->CurrentDice().Resource().ID();
  Restart();
  Step();
  ASSERT_EQ(Ids(), (std::vector<std::string>{added, kD100Id, kTwoPipsId}));
  EXPECT_EQ(main->BookMarkSets()[0].DataList(), (std::vector<Data>{kD12, kD4}));
  EXPECT_EQ(main->BookMarkSets()[0].Name(), "1D4 +1D12");
}

TEST_F(BookmarksTest, AddingTheTableSetTwiceKeepsOneAtTheFront) {
  StoreTable({kD12});
  Settle();
  EXPECT_FALSE(main->IsCurrentBookMark());
  main->AddBookMark();
  main->AddBookMark();
  std::string id = main->CurrentDice().Resource().ID();
  EXPECT_EQ(Ids(), (std::vector<std::string>{id, kD100Id, kTwoPipsId}));
  EXPECT_TRUE(main->IsCurrentBookMark());
  EXPECT_EQ(DiceResourceDataSet::Read(id), (std::vector<Data>{kD12})) << "the set's record is stored";
}

TEST_F(BookmarksTest, OpeningMovesTheSetToTheFrontAndPutsItsDiceOnTheTable) {
  Settle();
  // A copy, because OpenBookMark reorders the list this entry comes from.
  DiceResourceDataSet opened = main->BookMarkSets()[1];
  main->OpenBookMark(opened);
  EXPECT_EQ(Ids(), (std::vector<std::string>{kTwoPipsId, kD100Id}));
  EXPECT_EQ(Stored("BOOK_MARKS"), kTwoPipsId + "," + kD100Id);
  ASSERT_TRUE(RunUntil([&] { return Idle(); }, 20.0f));
  EXPECT_EQ(TableEntries(), (std::vector<Data>{kPips, kPips}));
  // The opened dice also become the stored current table, so the next start would bring them back.
  EXPECT_EQ(DiceResourceDataSet::Read(DiceDataSet::ID_CURRENT_DICE_LIST), (std::vector<Data>{kPips, kPips}));
  EXPECT_TRUE(main->IsCurrentBookMark());
}

TEST_F(BookmarksTest, OpeningDuringABuildLeavesExactlyTheOpenedDice) {
  Step();
  main->LoadScreenShotBookMark();
  // Six frames, enough to place some of the sixteen dice but not all. The two assertions below
  // confirm that the build is caught half way.
  Run(0.1f);
  ASSERT_TRUE(main->isAddingDice);
  ASSERT_GT(main->CurrentDice().DiceList().size(), 0u);
  std::size_t logged = main->GetLogList().size();
  main->OpenBookMark(DiceResourceDataSet(std::vector<Data>{kD12}));
  ASSERT_TRUE(RunUntil([&] { return Idle() && main->GetLogList().size() > logged; }, 20.0f));
  // Leaves time for a late die or a second result from the interrupted build to appear, which the
  // two checks below would catch.
  Run(1.0f);
  EXPECT_EQ(TableEntries(), (std::vector<Data>{kD12}));
  EXPECT_EQ(main->GetLogList().size(), logged + 1) << "one result for the new set";
}

TEST_F(BookmarksTest, RemovingAnUnlistedIdentifierChangesNothingAndSaysSo) {
  Step();
  main->RemoveBookmark("ID_DiceListD05010");
  // HasError compares whole lines, so the leading full-width space is part of the expected
  // message.
  EXPECT_TRUE(HasError("\u3000Not Found ID_DiceListD05010"));
  EXPECT_EQ(Ids(), (std::vector<std::string>{kD100Id, kTwoPipsId}));
}

TEST_F(BookmarksTest, ARemovedSetKeepsItsRecord) {
  Step();
  main->RemoveBookmark(kTwoPipsId);
  EXPECT_EQ(Stored("BOOK_MARKS"), kD100Id);
  EXPECT_EQ(DiceResourceDataSet::Read(kTwoPipsId), (std::vector<Data>{kPips, kPips}));
}

TEST_F(BookmarksTest, AListedSetWithoutARecordReadsAsAnEmptySet) {
  Step();
  // Written through OrinSave, so the list itself reads back normally and just the set's record is
  // missing. The first step has already set the defaults flag, so the restart adds nothing to
  // these two entries.
  OrinSave::GetInstance()->WriteString(OrinSave::KEY_STRING::BOOK_MARKS, "ID_DiceListD05010," + kD100Id);
  Restart();
  Step();
  ASSERT_EQ(Ids(), (std::vector<std::string>{"ID_DiceListD05010", kD100Id}));
  EXPECT_TRUE(main->BookMarkSets()[0].DataList().empty());
}

TEST_F(BookmarksTest, AListThatDoesNotDecryptIsReportedAndTheTableStillStarts) {
  Step();
  // Goes straight to Prefs, past OrinSave, so the stored text is not something OrinSave can
  // decrypt.
  engine::Prefs::SetString(std::string("BOOK_MARKS"), "not a ciphertext");
  Restart();
  Settle();
  // The defaults do not come back in place of the unreadable list, because their flag was stored
  // during the first run.
  EXPECT_TRUE(main->BookMarkSets().empty());
  bool reported = std::any_of(errors.begin(), errors.end(),
                              [](const std::string& line) { return line.starts_with("LoadError BOOK_MARKS : "); });
  EXPECT_TRUE(reported);
}

TEST_F(BookmarksTest, TheShowcaseSetIsBookmarkedOpenedAndBuilt) {
  Step();
  main->LoadScreenShotBookMark();
  ASSERT_TRUE(RunUntil([&] { return Idle(); }, 20.0f));
  // The name checked below adds up to the same number: 2 + 4 + 2 + 2 + 2 + 2 + 2 = 16. The list
  // then holds this set and the two defaults.
  EXPECT_EQ(main->CurrentDice().DiceList().size(), 16u);
  EXPECT_EQ(main->BookMarkSets()[0].ID(), main->CurrentDice().Resource().ID());
  EXPECT_EQ(main->BookMarkSets().size(), 3u);
  EXPECT_EQ(main->CurrentDice().Resource().Name(), "2D4 +4D6 +2D8 +2D10 +2D12 +2D20 +2DPercent");
}

}  // namespace
