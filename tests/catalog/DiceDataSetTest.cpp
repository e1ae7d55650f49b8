// The dice on the table: the counting rule, the total, the fixed test, and the stored
// table set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "catalog/DiceData.h"
#include "catalog/DiceDataSet.h"
#include "catalog/DiceResourceDataSet.h"
#include "dice/Die_d10.h"
#include "dice/Die_d6.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "persistence/OrinSave.h"

namespace {

using Data = DiceResourceData;
using TYPE = Data::TYPE;
using MAT = Data::MAT_TYPE;
using COLOR = Data::COLOR;
using FONT = Data::FONT_TYPE;

// Load is also expected to return two of these when the store has no dice to give.
const Data kSixWithPips{TYPE::d6, MAT::normal, COLOR::white, FONT::dots};
const Data kTen{TYPE::d10, MAT::normal, COLOR::red, FONT::number};
const Data kTens{TYPE::d10, MAT::dia, COLOR::blue, FONT::x10};
const Data kTwenty{TYPE::d20, MAT::normal, COLOR::green, FONT::number};

class DiceDataSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the folder's real name over the X characters, so the pattern has to be a
    // writable string and is copied to dataDir only afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "dice-set-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dataDir = pattern;
    // The preferences are closed before the data path changes, so that a store opened earlier does
    // not stay in use for this test.
    engine::Prefs::Close();
    engine::Application::SetPersistentDataPath(dataDir);
    scene = std::make_unique<engine::Scene>(5);
    scene->CreateGameObject("OrinSave").AddComponent<OrinSave>();
    // The option is static and outlives a test. It is set to false before and after each one,
    // since CountingRule switches it back and forth.
    DiceData::SetD10_0To10(false);
  }
  void TearDown() override {
    // The scene goes first, while the preferences and the folder its component works with still
    // exist.
    scene.reset();
    engine::Prefs::Close();
    std::filesystem::remove_all(dataDir);
    DiceData::SetD10_0To10(false);
  }

  // A die on the table showing `face` (0: no face read).
  std::shared_ptr<DiceData> Showing(const Data& data, int face) {
    engine::GameObject& object = scene->CreateGameObject("die");
    // Only a d10 gets its own component; every other kind, the d20 included, gets a Die_d6. This
    // is enough because the face is set directly and the kind comes from the data. Both branches
    // are cast because a conditional expression needs one common type.
    Die* die = data.type == TYPE::d10 ? static_cast<Die*>(object.AddComponent<Die_d10>())
                                      : static_cast<Die*>(object.AddComponent<Die_d6>());
    die->value = face;
    // The die belongs to its object in the scene, and DiceData is handed a plain pointer to it, so
    // the result must not be used after the scene is reset.
    return std::make_shared<DiceData>(die, nullptr, data);
  }

  // Reads the list from the store and not from a table in memory, which is how the tests tell a
  // saved change from an unsaved one.
  std::vector<Data> Stored() { return DiceResourceDataSet::Load(DiceDataSet::ID_CURRENT_DICE_LIST); }

  std::filesystem::path dataDir;
  std::unique_ptr<engine::Scene> scene;
};

TEST_F(DiceDataSetTest, CountingRule) {
  struct Case {
    Data data;
    int face;
    bool zeroCountsTen;
    int counted;
  };
  // A tens die counts ten times its face, so 7 gives 70, but its face 10 is the 00 and gives 0
  // whatever the option says. On a units die the option decides: face 10 gives 0 without it and 10
  // with it. Face 0 gives 0 throughout.
  const Case cases[] = {
      {kSixWithPips, 5, false, 5}, {kTwenty, 20, true, 20}, {kTens, 7, false, 70}, {kTens, 1, true, 10},
      {kTens, 10, false, 0},       {kTens, 10, true, 0},    {kTen, 9, false, 9},   {kTen, 10, false, 0},
      {kTen, 10, true, 10},        {kTen, 0, true, 0},      {kTens, 0, false, 0},  {kSixWithPips, 0, false, 0},
  };
  for (const Case& c : cases) {
    DiceData::SetD10_0To10(c.zeroCountsTen);
    EXPECT_EQ(Showing(c.data, c.face)->GetValue(), c.counted)
        << ToString(c.data.type) << " " << ToString(c.data.fontType) << " face " << c.face << " option "
        << c.zeroCountsTen;
  }
}

TEST_F(DiceDataSetTest, TotalAndFixedOfAPercentilePair) {
  DiceDataSet table;
  EXPECT_EQ(table.GetTotal(), 0);
  EXPECT_TRUE(table.CheckFixed()) << "an empty table is fixed";
  auto tens = Showing(kTens, 4);
  auto units = Showing(kTen, 2);
  table.Add(tens, false);
  table.Add(units, false);
  // The tens die gives 4 x 10 and the units die 2.
  EXPECT_EQ(table.GetTotal(), 42);
  EXPECT_TRUE(table.CheckFixed());
  units->GetDie()->value = 0;
  EXPECT_FALSE(table.CheckFixed()) << "a die with no face read";
  // 00 and 0 count nothing, but both dice have read a face: the total 0 is a result.
  tens->GetDie()->value = 10;
  units->GetDie()->value = 10;
  EXPECT_EQ(table.GetTotal(), 0);
  EXPECT_TRUE(table.CheckFixed());
}

TEST_F(DiceDataSetTest, NothingStoredComesBackAsTwoSixSidedDiceWithPips) {
  DiceDataSet table;
  std::vector<Data> list = table.Load();
  EXPECT_EQ(list, (std::vector<Data>{kSixWithPips, kSixWithPips}));
  EXPECT_EQ(table.Resource().Name(), "2D6");
  EXPECT_EQ(table.Resource().ID(), DiceResourceDataSet::GetID(list));
}

TEST_F(DiceDataSetTest, AnEmptiedTableComesBackAsTwoSixSidedDice) {
  // Storing an empty list is not the same as never storing one, yet both have to lead to the
  // default pair.
  DiceResourceDataSet::Write(DiceDataSet::ID_CURRENT_DICE_LIST, {});
  DiceDataSet table;
  EXPECT_EQ(table.Load(), (std::vector<Data>{kSixWithPips, kSixWithPips}));
}

TEST_F(DiceDataSetTest, TheStoredSetIsRestoredInOrder) {
  DiceResourceDataSet::Write(DiceDataSet::ID_CURRENT_DICE_LIST, {kTwenty, kTens, kTen});
  DiceDataSet table;
  EXPECT_EQ(table.Load(), (std::vector<Data>{kTwenty, kTens, kTen}));
  // The name goes by kind and not by place on the table: the d20 was stored first but is named
  // second, and the tens die comes last.
  EXPECT_EQ(table.Resource().Name(), "1D10 +1D20 +1DPercent");
}

TEST_F(DiceDataSetTest, AddingWithoutSaveWritesNothingAndRemovalStoresWhatRemains) {
  // The stored d20 serves as a marker. If adding without a save wrote anything, the next check of
  // the store would find the tens die there.
  DiceResourceDataSet::Write(DiceDataSet::ID_CURRENT_DICE_LIST, {kTwenty});
  DiceDataSet table;
  auto tens = Showing(kTens, 3);
  auto twenty = Showing(kTwenty, 3);
  table.Add(tens, false);
  table.Add(twenty, false);
  EXPECT_EQ(Stored(), (std::vector<Data>{kTwenty}));
  EXPECT_EQ(table.Resource().DataList(), (std::vector<Data>{kTens, kTwenty}));
  table.Add(Showing(kTen, 3), true);
  // A save writes the whole table, so the two dice added earlier without one are stored now as
  // well.
  EXPECT_EQ(Stored(), (std::vector<Data>{kTens, kTwenty, kTen}));
  // The die is picked out by its address. Removal has no save flag and stores the rest at once, as
  // Clear does below.
  table.Remove(twenty.get());
  EXPECT_EQ(Stored(), (std::vector<Data>{kTens, kTen}));
  EXPECT_EQ(table.Resource().Name(), "D100");
  table.Clear();
  EXPECT_TRUE(Stored().empty());
  EXPECT_EQ(table.Resource().Name(), "");
}

}  // namespace
