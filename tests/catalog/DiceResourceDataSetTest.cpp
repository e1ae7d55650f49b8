/*
 * Checks how a list of dice turns into an identifier, a name and a stored record, and what is read
 * back when that record is old, damaged or too long. Each test works on its own temporary data
 * folder, through an OrinSave component that must be in a scene before a set is written. Sets go
 * in through DiceResourceDataSet::Write, or field by field and as raw text where a test needs the
 * older form or a broken record. Error lines are collected from the console, so a test can check
 * the list that Load returns together with what was logged.
 */
#include "catalog/DiceResourceDataSet.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Localization.h"
#include "persistence/Base64.h"
#include "persistence/LittleEndianReader.h"
#include "persistence/LittleEndianWriter.h"
#include "persistence/OrinSave.h"

namespace {

using TYPE = DiceResourceData::TYPE;
using MAT_TYPE = DiceResourceData::MAT_TYPE;
using COLOR = DiceResourceData::COLOR;
using FONT_TYPE = DiceResourceData::FONT_TYPE;
using List = std::vector<DiceResourceData>;
using KEY_INT = OrinSave::KEY_INT;

const DiceResourceData kWhiteD6Dots(TYPE::d6, MAT_TYPE::normal, COLOR::white, FONT_TYPE::dots);
const DiceResourceData kRedD20(TYPE::d20, MAT_TYPE::normal, COLOR::red, FONT_TYPE::number);
// A d10 that counts in tens. Together with kUnits alone it makes a D100; in any other company
// tested here it is counted as a kind of its own, DPercent.
const DiceResourceData kTens(TYPE::d10, MAT_TYPE::dia, COLOR::blue, FONT_TYPE::x10);
const DiceResourceData kUnits(TYPE::d10, MAT_TYPE::normal, COLOR::black, FONT_TYPE::number);

// For tests where only the kind of die matters; the other properties are fixed.
DiceResourceData Die(TYPE type) { return DiceResourceData(type, MAT_TYPE::normal, COLOR::green, FONT_TYPE::number); }

// A scene with the settings component over a fresh data folder; error lines collected.
class DiceResourceDataSetTest : public ::testing::Test {
 protected:
  // The new folder is set and the preferences are closed before the scene is built, so that the
  // store opens in this folder and not with what an earlier test left. mkdtemp writes the final
  // name into the pattern, which is why the folder is taken from it afterwards.
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "diceset-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    engine::Application::SetPersistentDataPath(folder);
    // Set anew for every test, because one of them switches to a release build and does not switch
    // back.
    engine::Application::SetDebugBuild(true);
    engine::Prefs::Close();
    // The sink keeps a pointer to this fixture, so TearDown has to replace it before the fixture
    // is gone.
    engine::Console::SetSink([this](engine::LogLevel level, std::string_view text) {
      if (level == engine::LogLevel::Error) errors.emplace_back(text);
    });
    StartScene();
  }
  // The scene goes first, while the store it uses is still there, and the folder last, once the
  // preferences are closed.
  void TearDown() override {
    scene.reset();
    engine::Prefs::Close();
    engine::Console::SetSink({});
    std::filesystem::remove_all(folder);
  }
  void StartScene() {
    scene = std::make_unique<engine::Scene>();
    save = scene->CreateGameObject("OrinSave").AddComponent<OrinSave>();
  }
  // Closing the preferences between the two scenes makes later reads come from the folder and not
  // from memory. The save pointer is renewed as well; a copy taken before the call is no longer
  // valid.
  void Restart() {
    scene.reset();
    engine::Prefs::Close();
    StartScene();
  }
  // Stores the numbers as they are, past the checks and the layout of DiceResourceDataSet::Write,
  // so a test can build a record that Write would not produce. The SAVED_NEW mark makes Load read
  // it as a record instead of looking for the older fields.
  void StoreRecord(const std::string& id, const std::vector<std::int32_t>& numbers) {
    LittleEndianWriter writer;
    for (std::int32_t number : numbers) writer.WriteInt32(number);
    save->WriteString(id, Base64::Encode(writer.bytes()));
    save->WriteIntSub("SAVED_NEW" + id, 1);
  }

  std::filesystem::path folder;
  std::unique_ptr<engine::Scene> scene;
  // Belongs to the scene and dies with it; StartScene sets it again.
  OrinSave* save = nullptr;
  std::vector<std::string> errors;
};

// Each entry adds a D, its position and the numbers of its type, material, colour and font. The
// red d20 in first place gives D05010: position 0, type 5, material 0, colour 1, font 0. Because
// the position and the order count, the same dice listed the other way round have another
// identifier.
TEST_F(DiceResourceDataSetTest, IdentifierListsEveryEntryInOrder) {
  EXPECT_EQ(DiceResourceDataSet::GetID({}), "ID_DiceList");
  EXPECT_EQ(DiceResourceDataSet::GetID({kRedD20}), "ID_DiceListD05010");
  EXPECT_EQ(DiceResourceDataSet::GetID({kWhiteD6Dots, kWhiteD6Dots}), "ID_DiceListD01001D11001");
  EXPECT_NE(DiceResourceDataSet::GetID({kRedD20, kWhiteD6Dots}), DiceResourceDataSet::GetID({kWhiteD6Dots, kRedD20}));
  DiceResourceDataSet set(List{kTens, kUnits});
  EXPECT_EQ(set.ID(), "ID_DiceListD03142D13050");
  EXPECT_EQ(set.DataList(), (List{kTens, kUnits}));
}

TEST_F(DiceResourceDataSetTest, NamesCountTheKindsInOrder) {
  struct Case {
    List dice;
    const char* name;
    const char* simple;
  };
  // Kinds are named from the smallest die up with DPercent last, whatever the order in the list. A
  // name that is too long keeps four characters, blanks not counted, and gets two dots: "2D6
  // +1D20" becomes "2D6+..", while "10D20" stays whole.
  const std::vector<Case> cases = {
      {{}, "", ""},
      {{kWhiteD6Dots, kRedD20, kWhiteD6Dots}, "2D6 +1D20", "2D6+.."},
      {{kTens, kUnits}, "D100", "D100"},
      {{kUnits, kTens}, "D100", "D100"},
      {{kTens, kUnits, kWhiteD6Dots}, "1D6 +1D10 +1DPercent", "1D6+.."},
      {{kTens, kTens, kTens}, "3DPercent", "3DPe.."},
      {{kTens, kTens}, "2DPercent", "2DPe.."},
      {{kUnits, kUnits}, "2D10", "2D10"},
      {List(10, kRedD20), "10D20", "10D20"},
      {{Die(TYPE::d20), Die(TYPE::d4), Die(TYPE::d12), Die(TYPE::d8)}, "1D4 +1D8 +1D12 +1D20", "1D4+.."},
  };
  for (const Case& c : cases) {
    DiceResourceDataSet set(c.dice);
    EXPECT_EQ(set.Name(), c.name);
    EXPECT_EQ(set.GetSimpleName(), c.simple) << c.name;
  }
  EXPECT_TRUE(DiceResourceDataSet(List{kUnits, kTens}).IsD100());
  EXPECT_FALSE(DiceResourceDataSet(List{kUnits, kUnits}).IsD100());
  // One more die breaks the pair, so the set is no longer a D100 and its dice are counted by kind.
  EXPECT_FALSE(DiceResourceDataSet(List{kTens, kUnits, kUnits}).IsD100());
}

// The shipped tables name the percentile tens dice in Japanese too; the short name is cut by
// character, never inside one.
TEST_F(DiceResourceDataSetTest, NamesTakeThePercentWordOfTheCurrentLanguage) {
  // The language is shared by the whole test program, so it is remembered here and put back at the
  // end.
  const std::string before = engine::Localization::language();
  ASSERT_TRUE(engine::Localization::SetLanguage("Japanese"));
  struct Case {
    List dice;
    const char* name;
    const char* simple;
  };
  // The short name "3Dパー.." keeps four characters, which are eight bytes in UTF-8. A cut after
  // four bytes would end inside the first kana.
  const std::vector<Case> cases = {
      {{kTens, kTens, kTens}, "3Dパーセント", "3Dパー.."},
      {{kTens, kUnits, kWhiteD6Dots}, "1D6 +1D10 +1Dパーセント", "1D6+.."},
      {{kTens, kUnits}, "D100", "D100"},
      {{kRedD20, kRedD20}, "2D20", "2D20"},
  };
  for (const Case& c : cases) {
    DiceResourceDataSet set(c.dice);
    EXPECT_EQ(set.Name(), c.name);
    EXPECT_EQ(set.GetSimpleName(), c.simple) << c.name;
  }
  ASSERT_TRUE(engine::Localization::SetLanguage("English"));
  EXPECT_EQ(DiceResourceDataSet(List{kTens, kTens, kTens}).Name(), "3DPercent");
  engine::Localization::SetLanguage(before);
}

TEST_F(DiceResourceDataSetTest, RecordBodyIsEightPlusSixteenBytesPerEntry) {
  for (const List& dice : {List{}, List{kRedD20}, List{kTens, kUnits, kWhiteD6Dots}}) {
    LittleEndianWriter writer;
    DiceResourceDataSet::Write(writer, dice);
    // The version and the count take four bytes each, and an entry is four numbers of four bytes.
    // Three dice make 8 + 48 = 56 bytes.
    EXPECT_EQ(writer.bytes().size(), 8 + 16 * dice.size());
    LittleEndianReader reader(writer.bytes());
    EXPECT_EQ(DiceResourceDataSet::Read(reader), dice);
  }
  LittleEndianWriter writer;
  DiceResourceDataSet::Write(writer, {kRedD20});
  // Fixes the exact bytes. Write and Read could change together and still agree with each other,
  // but sets already stored would then be misread.
  EXPECT_EQ(Base64::Encode(writer.bytes()), "AAAAAAEAAAAFAAAAAAAAAAEAAAAAAAAA");
}

TEST_F(DiceResourceDataSetTest, WrittenSetReadsBackAfterARestart) {
  const List dice = {kTens, kUnits, kWhiteD6Dots, kRedD20};
  // The list is stored twice, under a fixed identifier and by Save under the one made from its
  // dice; both are read back below.
  DiceResourceDataSet::Write("ID_CurrentDiceList", dice);
  DiceResourceDataSet(dice).Save();
  Restart();
  EXPECT_FALSE(DiceResourceDataSet::IsSavedLegacy("ID_CurrentDiceList"));
  EXPECT_EQ(DiceResourceDataSet::Load("ID_CurrentDiceList"), dice);
  DiceResourceDataSet loaded(DiceResourceDataSet::GetID(dice));
  EXPECT_EQ(loaded.ID(), DiceResourceDataSet::GetID(dice));
  EXPECT_EQ(loaded.DataList(), dice);
  EXPECT_EQ(loaded.Name(), "1D6 +1D10 +1D20 +1DPercent");
  EXPECT_TRUE(errors.empty());
}

TEST_F(DiceResourceDataSetTest, LegacyFormIsReadUntilTheFirstWrite) {
  const std::string id = "ID_CurrentDiceList";
  // The older form keeps one preference per field, with the die's position at the end of the key.
  // Fields left out here read as 0, so the first die gets the normal material and the number font,
  // and the second the colour white.
  save->WriteInt(KEY_INT::DICE_NUM, id, 2);
  save->WriteInt(KEY_INT::DICE_TYPE, id + "0", 5);
  save->WriteInt(KEY_INT::DICE_COLOR, id + "0", 1);
  save->WriteInt(KEY_INT::DICE_TYPE, id + "1", 3);
  save->WriteInt(KEY_INT::DICE_MAT_TYPE, id + "1", 1);
  save->WriteInt(KEY_INT::DICE_FONT_TYPE, id + "1", 2);
  EXPECT_TRUE(engine::Prefs::HasKey("DICE_TYPEID_CurrentDiceList0"));
  EXPECT_TRUE(DiceResourceDataSet::IsSavedLegacy(id));
  const List legacy = {kRedD20, DiceResourceData(TYPE::d10, MAT_TYPE::dia, COLOR::white, FONT_TYPE::x10)};
  EXPECT_EQ(DiceResourceDataSet(id).DataList(), legacy);

  DiceResourceDataSet::Write(id, {kWhiteD6Dots});
  Restart();
  EXPECT_FALSE(DiceResourceDataSet::IsSavedLegacy(id));
  EXPECT_EQ(DiceResourceDataSet::Load(id), List{kWhiteD6Dots});
  // The older fields are still there, and no longer consulted.
  EXPECT_EQ(save->ReadInt(KEY_INT::DICE_NUM, id, 0), 2);
}

TEST_F(DiceResourceDataSetTest, NeverStoredSetIsEmpty) {
  EXPECT_TRUE(DiceResourceDataSet::IsSavedLegacy("ID_DiceListD01001"));
  // The identifier describes a die, yet the list is empty: dice are looked up in the store and not
  // worked out from the identifier. With no mark the set counts as older form, and a missing count
  // means no dice and no error.
  EXPECT_TRUE(DiceResourceDataSet::Load("ID_DiceListD01001").empty());
  DiceResourceDataSet set(std::string("ID_DiceListD01001"));
  EXPECT_EQ(set.ID(), "ID_DiceListD01001");
  EXPECT_EQ(set.Name(), "");
  EXPECT_TRUE(errors.empty());
}

TEST_F(DiceResourceDataSetTest, UnreadableRecordsReadAsEmptyWithAnErrorLine) {
  struct Case {
    const char* name;
    std::vector<std::int32_t> record;  // empty: the stored text below instead
    const char* text;
    const char* error;
  };
  // A record starts with its version, which must be 0, and its count. "short body" announces three
  // entries and brings one; "no count" ends after the version.
  const std::vector<Case> cases = {
      {"unknown version", {1, 1, 5, 0, 1, 0}, nullptr, "LoadError Unknown Version : 1"},
      {"short body", {0, 3, 5, 0, 1, 0}, nullptr, "LoadError ID_bad : record: 3 entries announced"},
      {"negative count", {0, -1}, nullptr, "LoadError ID_bad : record: -1 entries announced"},
      {"no count", {}, "AAAAAA==", "LoadError ID_bad : record: 4 bytes wanted"},
      {"not base64", {}, "%%%not base64%%%", "LoadError ID_bad : Base64"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errors.clear();
    if (c.text) {
      save->WriteString("ID_bad", c.text);
      save->WriteIntSub("SAVED_NEW" "ID_bad", 1);
    } else {
      StoreRecord("ID_bad", c.record);
    }
    EXPECT_TRUE(DiceResourceDataSet::Load("ID_bad").empty());
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 matches only at the start, so the rest of the message may vary.
    EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
  }
}

// The user hears of a damaged record in a release build too, where the log is silent.
TEST_F(DiceResourceDataSetTest, UndecryptableRecordReadsAsEmptyWithAnErrorLineInEveryBuild) {
  for (bool debugBuild : {true, false}) {
    SCOPED_TRACE(debugBuild ? "debug build" : "release build");
    engine::Application::SetDebugBuild(debugBuild);
    errors.clear();
    for (const char* damaged : {"AAAAAAAAAAAAAAAAAAAAAA==", "AAAA"}) {
      DiceResourceDataSet::Write("ID_bad", {kRedD20});
      // Replaces the text underneath OrinSave, while the mark set by the Write before it stays.
      // Load therefore still takes the new form and meets text that OrinSave did not produce.
      engine::Prefs::SetString("ID_bad", damaged);
      EXPECT_TRUE(DiceResourceDataSet::Load("ID_bad").empty());
    }
    ASSERT_EQ(errors.size(), 2u);
    for (const std::string& error : errors) EXPECT_EQ(error.rfind("LoadError ID_bad : ", 0), 0u) << error;
  }
}

// A damaged die count of the older form is a damaged record, read at once, not a loop
// over two thousand million dice.
TEST_F(DiceResourceDataSetTest, LegacyCountBeyondWhatTheStoreHoldsIsADamagedRecord) {
  const std::string id = "ID_CurrentDiceList";
  save->WriteInt(KEY_INT::DICE_NUM, id, 2147483647);
  save->WriteInt(KEY_INT::DICE_TYPE, id + "0", 5);
  // A die is stored at position 0, but the impossible count spoils the whole set, so not even that
  // one is returned.
  EXPECT_TRUE(DiceResourceDataSet::Load(id).empty());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("LoadError ID_CurrentDiceList : record: 2147483647 dice announced in the older form", 0), 0u)
      << errors[0];
}

TEST_F(DiceResourceDataSetTest, EntriesOutsideTheEnumerationsAreSkipped) {
  // Version 0 and three entries: a red d20, one with type 9 and one with font 4. The last two are
  // dropped with an error line each, and the first is kept.
  StoreRecord("ID_odd", {0, 3, 5, 0, 1, 0, 9, 0, 0, 0, 1, 0, 0, 4});
  EXPECT_EQ(DiceResourceDataSet::Load("ID_odd"), (List{kRedD20}));
  EXPECT_EQ(errors.size(), 2u);
}

TEST_F(DiceResourceDataSetTest, FailedWriteIsLoggedAndGoesNoFurther) {
  // Write finds its settings component through the scene. With the scene gone it logs the failure
  // and returns, so the caller sees no exception.
  scene.reset();  // no settings component any more
  DiceResourceDataSet::Write("ID_CurrentDiceList", {kRedD20});
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("Save Erro : ID_CurrentDiceList :", 0), 0u) << errors[0];
  StartScene();
}

}  // namespace

namespace {

// A stored set of more dice than the table holds (written by hand, or by an older build)
// is read as its first MAX_DICE, and said so by its identifier.
TEST_F(DiceResourceDataSetTest, AStoredSetOfMoreThanTheTableHoldsReadsAsItsFirstHundred) {
  List many;
  for (int i = 0; i < 1000; ++i) many.push_back(i % 2 == 0 ? kRedD20 : kWhiteD6Dots);
  // All 1000 dice are written; the limit is applied when the set is read, which is why the error
  // line can name the stored number.
  DiceResourceDataSet::Write("ID_many", many);
  List read = DiceResourceDataSet::Load("ID_many");
  ASSERT_EQ(read.size(), static_cast<std::size_t>(DiceResourceDataSet::MAX_DICE));
  EXPECT_EQ(read, List(many.begin(), many.begin() + DiceResourceDataSet::MAX_DICE));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("LoadError ID_many : 1000 dice stored, the table holds 100", 0), 0u) << errors[0];
}

}  // namespace
