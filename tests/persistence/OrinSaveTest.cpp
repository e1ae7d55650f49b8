/*
 * Exercises OrinSave, the settings component that turns enum members into key names and keeps
 * their values encrypted through Coffer in Prefs. Each test starts with one OrinSave in the scene,
 * writes and reads through it, and where persistence matters restarts in between. Beyond round
 * trips, the tests pin the key names, what DeleteAll() leaves, and how a second instance behaves.
 * The last two go below the API: one kills a process right after a write, the other overwrites the
 * database file with garbage.
 */
#include "persistence/OrinSave.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "persistence/ArgumentNullError.h"
#include "persistence/Coffer.h"
#include "tests/persistence/StoreFixture.h"

namespace {

using engine::Prefs;
using KEY_BOOL = OrinSave::KEY_BOOL;
using KEY_FLOAT = OrinSave::KEY_FLOAT;
using KEY_INT = OrinSave::KEY_INT;
using KEY_STRING = OrinSave::KEY_STRING;

class OrinSaveTest : public StoreFixture {
 protected:
  // The base set-up has to run first, because AddSettings() needs the scene.
  void SetUp() override {
    StoreFixture::SetUp();
    AddSettings();
  }
  void AddSettings() { save = scene->CreateGameObject("OrinSave").AddComponent<OrinSave>(); }
  // Hides the base version so that save points at the component added after the restart, not at
  // the one from before.
  void Restart() {
    StoreFixture::Restart();
    AddSettings();
  }

  // Not owned: the component belongs to the scene, so after scene.reset() this pointer must not be
  // used until AddSettings() has set it again.
  OrinSave* save = nullptr;
};

TEST_F(OrinSaveTest, EmptyStoreGivesTheCallersDefaults) {
  EXPECT_EQ(OrinSave::GetInstance(), save);
  EXPECT_TRUE(save->ReadBool(KEY_BOOL::SOUND_ENABLE, true));
  EXPECT_FALSE(save->ReadBool(KEY_BOOL::END_TUTORIAL, false));
  EXPECT_EQ(save->ReadFloat(KEY_FLOAT::MOTION_SENSOR, 0.8f), 0.8f);
  EXPECT_EQ(save->ReadInt(KEY_INT::DICE_VERSION, 1), 1);
  EXPECT_EQ(save->ReadString(KEY_STRING::BOOK_MARKS, ""), "");
  // Reading with a default must not write that default into the store.
  EXPECT_EQ(Prefs::database().size(), 0u);
}

TEST_F(OrinSaveTest, ValuesAreStoredEncryptedUnderTheMemberNames) {
  save->WriteBool(KEY_BOOL::D10_0To10_ENABLE, true);
  save->WriteFloat(KEY_FLOAT::ACCEL_SENSOR, 0.35f);
  save->WriteString(KEY_STRING::BOOK_MARKS, "ID_DiceListD01001,ID_DiceListD05010");
  save->WriteInt(KEY_INT::DICE_VERSION, 2);
  // This overload takes a free key instead of an enum member, here one of the names held in the
  // bookmark list.
  save->WriteString("ID_DiceListD01001", "AAAAAAEAAAA=");
  Restart();
  EXPECT_TRUE(save->ReadBool(KEY_BOOL::D10_0To10_ENABLE, false));
  EXPECT_EQ(save->ReadFloat(KEY_FLOAT::ACCEL_SENSOR, 0.8f), 0.35f);
  EXPECT_EQ(save->ReadString(KEY_STRING::BOOK_MARKS, ""), "ID_DiceListD01001,ID_DiceListD05010");
  EXPECT_EQ(save->ReadInt(KEY_INT::DICE_VERSION, 1), 2);
  EXPECT_EQ(save->ReadString("ID_DiceListD01001", ""), "AAAAAAEAAAA=");
  // The key name is stored in the clear and only the value is encrypted, as its decimal text.
  EXPECT_EQ(Prefs::GetString("DICE_VERSION"), Coffer::instance().crypt().EncryptToString("2"));
  EXPECT_EQ(Prefs::GetString("D10_0To10_ENABLE"), cipher_vectors::kVectors[3].base64);  // E("1")
}

TEST_F(OrinSaveTest, SuffixKeysFollowTheMemberName) {
  // The suffix is joined to the member name without a separator, so DICE_TYPE and "abc0" give
  // "DICE_TYPEabc0". ReadIntSub takes that joined key as it is.
  save->WriteInt(KEY_INT::DICE_TYPE, "abc0", 3);
  EXPECT_TRUE(Prefs::HasKey("DICE_TYPEabc0"));
  EXPECT_EQ(save->ReadIntSub("DICE_TYPEabc0", 0), 3);
  EXPECT_EQ(save->ReadInt(KEY_INT::DICE_TYPE, "abc0", 0), 3);
  EXPECT_EQ(save->ReadInt(KEY_INT::DICE_TYPE, "abc1", 9), 9);
}

TEST_F(OrinSaveTest, EmptyTextIsRefusedAndDeleteKeyRemovesTheList) {
  save->WriteString(KEY_STRING::BOOK_MARKS, "a,b");
  // Writing empty text cannot clear the list; DeleteKey() is the way to do that.
  EXPECT_THROW(save->WriteString(KEY_STRING::BOOK_MARKS, ""), ArgumentNullError);
  EXPECT_EQ(save->ReadString(KEY_STRING::BOOK_MARKS, ""), "a,b");
  save->DeleteKey("BOOK_MARKS");
  Restart();
  EXPECT_FALSE(Prefs::HasKey("BOOK_MARKS"));
  EXPECT_EQ(save->ReadString(KEY_STRING::BOOK_MARKS, ""), "");
}

TEST_F(OrinSaveTest, DeleteAllLeavesOnlyTheThreeResetFlags) {
  save->WriteBool(KEY_BOOL::END_NEW_D100, true);
  save->WriteBool(KEY_BOOL::END_TUTORIAL, true);
  save->WriteInt(KEY_INT::BOOT_COUNT, 4);
  save->WriteString("free text key", "value");
  // Written past OrinSave, to show that DeleteAll() empties the whole database and not just the
  // keys it knows.
  Prefs::SetInt("foreign", 1);
  save->DeleteAll();
  Restart();
  EXPECT_EQ(Prefs::database().size(), 3u);
  for (KEY_BOOL flag : {KEY_BOOL::END_NEW_D100, KEY_BOOL::END_REVIEW, KEY_BOOL::END_REVIEW_Ver2}) {
    EXPECT_TRUE(Prefs::HasKey(OrinSave::KeyName(flag)));
    // The default is true, so false can only come from a stored entry: the flags are written again
    // as false, not merely removed.
    EXPECT_FALSE(save->ReadBool(flag, true));
  }
  EXPECT_FALSE(save->ReadBool(KEY_BOOL::END_TUTORIAL, false));
}

TEST_F(OrinSaveTest, SecondInstanceRemovesItselfAndTheFirstStays) {
  engine::GameObject& other = scene->CreateGameObject("Second");
  other.AddComponent<OrinSave>();
  // The check comes after the end of the frame, by which time the surplus component has to be
  // gone.
  scene->EndFrame();
  EXPECT_EQ(other.GetComponent<OrinSave>(), nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "シングルトンが多重起動されています");
  EXPECT_EQ(OrinSave::GetInstance(), save);
  save->WriteInt(KEY_INT::BOOT_COUNT, 1);
  EXPECT_EQ(OrinSave::GetInstance()->ReadInt(KEY_INT::BOOT_COUNT, 0), 1);
}

// These names are the storage keys, so renaming a member, even to change a spelling such as
// END_DEFAUT_BOOKMARK, would cut users off from the value already saved.
TEST_F(OrinSaveTest, KeyNamesAreTheMemberNames) {
  const std::pair<KEY_BOOL, const char*> bools[] = {
      {KEY_BOOL::SOUND_ENABLE, "SOUND_ENABLE"},       {KEY_BOOL::MOTION_ENABLE, "MOTION_ENABLE"},
      {KEY_BOOL::ACCEL_ENABLE, "ACCEL_ENABLE"},       {KEY_BOOL::FPS_ENABLE, "FPS_ENABLE"},
      {KEY_BOOL::END_TUTORIAL, "END_TUTORIAL"},       {KEY_BOOL::END_NEW_D100, "END_NEW_D100"},
      {KEY_BOOL::END_DEFAUT_BOOKMARK, "END_DEFAUT_BOOKMARK"}, {KEY_BOOL::END_REVIEW, "END_REVIEW"},
      {KEY_BOOL::END_REVIEW_Ver2, "END_REVIEW_Ver2"}, {KEY_BOOL::D10_0To10_ENABLE, "D10_0To10_ENABLE"},
  };
  for (const auto& [key, name] : bools) EXPECT_EQ(OrinSave::KeyName(key), name);
  const std::pair<KEY_INT, const char*> ints[] = {
      {KEY_INT::DICE_NUM, "DICE_NUM"},     {KEY_INT::DICE_TYPE, "DICE_TYPE"},       {KEY_INT::DICE_MAT_TYPE, "DICE_MAT_TYPE"},
      {KEY_INT::DICE_COLOR, "DICE_COLOR"}, {KEY_INT::DICE_FONT_TYPE, "DICE_FONT_TYPE"}, {KEY_INT::DICE_VERSION, "DICE_VERSION"},
      {KEY_INT::SAVED_NEW, "SAVED_NEW"},   {KEY_INT::BOOT_COUNT, "BOOT_COUNT"},
  };
  for (const auto& [key, name] : ints) EXPECT_EQ(OrinSave::KeyName(key), name);
  EXPECT_EQ(OrinSave::KeyName(KEY_FLOAT::MOTION_SENSOR), "MOTION_SENSOR");
  EXPECT_EQ(OrinSave::KeyName(KEY_FLOAT::ACCEL_SENSOR), "ACCEL_SENSOR");
  EXPECT_EQ(OrinSave::KeyName(KEY_STRING::BOOK_MARKS), "BOOK_MARKS");
  // The numbers are pinned as well. BOOT_COUNT is 7, its place in the list above counted from
  // zero, but D10_0To10_ENABLE is 10 where that count would give 9.
  EXPECT_EQ(static_cast<int>(KEY_BOOL::D10_0To10_ENABLE), 10);
  EXPECT_EQ(static_cast<int>(KEY_INT::BOOT_COUNT), 7);
}

// A child process writes a setting, sees the write return and is killed on the spot; the
// next start finds the value.
TEST_F(OrinSaveTest, SettingWrittenRightBeforeAKillIsThereOnTheNextStart) {
  save->WriteInt(KEY_INT::BOOT_COUNT, 1);
  // The scene and the database are closed before the fork, because an open SQLite connection must
  // not be carried into a child process.
  scene.reset();
  Prefs::Close();
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    engine::Scene childScene;
    OrinSave* childSave = childScene.CreateGameObject("OrinSave").AddComponent<OrinSave>();
    // The earlier value was 1, so a later read of 2 proves that this write reached the file.
    // SIGKILL cannot be caught, so no destructor or closing step gets a chance to save it.
    childSave->WriteInt(KEY_INT::BOOT_COUNT, 2);
    childSave->WriteString(KEY_STRING::BOOK_MARKS, "kept");
    ::raise(SIGKILL);
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Makes sure the child died from the signal; a normal exit would mean that the test had not
  // shown what it is for.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  scene = std::make_unique<engine::Scene>();
  AddSettings();
  EXPECT_EQ(save->ReadInt(KEY_INT::BOOT_COUNT, 0), 2);
  EXPECT_EQ(save->ReadString(KEY_STRING::BOOK_MARKS, ""), "kept");
}

TEST_F(OrinSaveTest, DamagedDatabaseStartsWithDefaultsAndKeepsTheOldFile) {
  save->WriteBool(KEY_BOOL::SOUND_ENABLE, false);
  // Everything is shut down before the file is overwritten, so the garbage is met by a fresh
  // opening of the database.
  scene.reset();
  Prefs::Close();
  { std::ofstream(folder / "prefs.sqlite3", std::ios::binary | std::ios::trunc) << "garbage, not a database file at all"; }
  scene = std::make_unique<engine::Scene>();
  AddSettings();
  // The stored value was false, so true shows that the default is used and nothing of the old
  // content was read.
  EXPECT_TRUE(save->ReadBool(KEY_BOOL::SOUND_ENABLE, true));
  EXPECT_EQ(save->ReadInt(KEY_INT::DICE_VERSION, 1), 1);
  save->WriteInt(KEY_INT::DICE_VERSION, 2);
  int aside = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // The comparison adds 1 for a matching name and 0 otherwise, so the total is the number of
    // files set aside.
    aside += entry.path().filename().string().starts_with("prefs.sqlite3.damaged-");
  }
  EXPECT_EQ(aside, 1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("moved to"), std::string::npos) << errors[0];
}

}  // namespace
