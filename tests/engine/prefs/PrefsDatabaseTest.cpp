/*
 * Exercises PrefsDatabase on real files in a temporary folder made fresh for the test, and checks
 * what a later store on the same folder reads back. The fixture also gathers Error-level console
 * lines, so a test can check what was reported as well as what was stored. Where a test reopens a
 * folder, the earlier store usually sits in an inner block: it must be destroyed first, because a
 * second store on a folder in use falls back to memory. Other tests put an obstacle in the way
 * first, such as damaged bytes, a link or a write limit.
 */
#include "engine/prefs/PrefsDatabase.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/prefs/Prefs.h"
#include "tests/WriteLimit.h"

namespace fs = std::filesystem;
using engine::PrefsDatabase;

namespace {

class PrefsDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X's in place, so the pattern must be a writable string, and
    // afterwards it holds the real folder name.
    std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    engine::Console::SetSink([this](engine::LogLevel level, std::string_view text) {
      // Lower levels are dropped, so an empty list means no errors, not a silent console. The text
      // is a view and is copied to outlive the call.
      if (level == engine::LogLevel::Error) errors.emplace_back(text);
    });
  }
  void TearDown() override {
    // The sink captured this fixture; left installed, a later console line would write into a
    // destroyed vector.
    engine::Console::SetSink({});
    fs::remove_all(folder);
  }

  fs::path file() const { return folder / PrefsDatabase::kFileName; }
  std::vector<fs::path> FilesAside() const {
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path().filename().string().starts_with("prefs.sqlite3.damaged-")) aside.push_back(entry.path());
    }
    return aside;
  }
  static std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string, not as a failure.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // A real store of a few pages whose second page (the table's root) is overwritten.
  std::string DatabaseWithADamagedPage() {
    fs::path scratch = folder / "scratch";
    {
      PrefsDatabase prefs(scratch);
      // 300 values of 100 bytes make some 30,000 bytes, well past two pages of 4096. No Save is
      // called: the values reach the file when the store is destroyed at the end of the block.
      for (int i = 0; i < 300; ++i) prefs.SetString("key" + std::to_string(i), std::string(100, 'v'));
    }
    std::string bytes = ReadAll(scratch / PrefsDatabase::kFileName);
    fs::remove_all(scratch);
    // Bytes 4096 to 8191 are page two at a page size of 4096. Page one stays whole, so the header
    // still passes for a good database.
    for (std::size_t i = 4096; i < 8192 && i < bytes.size(); ++i) bytes[i] = '\xA5';
    return bytes;
  }

  fs::path folder;
  std::vector<std::string> errors;
};

TEST_F(PrefsDatabaseTest, ValuesOfEveryTypeSurviveAReopen) {
  // The zero byte is appended as a char because a literal would be cut at it. A store that
  // measured text by its terminator would lose " inside".
  const std::string text = std::string("日本語 \xF0\x9F\x8E\xB2 with a ") + '\0' + " inside";
  {
    PrefsDatabase prefs(folder);
    ASSERT_TRUE(prefs.persistent());
    // The lowest 32-bit int, written as a subtraction because 2147483648 does not fit an int.
    prefs.SetInt("count", -2147483647 - 1);
    prefs.SetFloat("level", 0.8f);
    // Below the smallest normal float (about 1.18e-38), so flushing subnormals to zero on the way
    // would show.
    prefs.SetFloat("tiny", 1e-38f);
    prefs.SetString("name", text);
    prefs.SetString("replaced", "text first");
    prefs.SetInt("replaced", 5);
    prefs.Save();
  }
  PrefsDatabase prefs(folder);
  EXPECT_EQ(prefs.GetInt("count", 0), -2147483647 - 1);
  EXPECT_EQ(prefs.GetFloat("level", 0), 0.8f);
  EXPECT_EQ(prefs.GetFloat("tiny", 0), 1e-38f);
  EXPECT_EQ(prefs.GetString("name", ""), text);
  EXPECT_EQ(prefs.GetInt("replaced", 0), 5);
  // A key has one value of one type: the int replaced the text, and asking for a string gives the
  // caller's default, not "5".
  EXPECT_EQ(prefs.GetString("replaced", "other type"), "other type");
  EXPECT_TRUE(prefs.HasKey("replaced"));
  EXPECT_FALSE(prefs.HasKey("never"));
  EXPECT_EQ(prefs.GetInt("never", 7), 7);
  EXPECT_TRUE(errors.empty());
}

TEST_F(PrefsDatabaseTest, NotANumberFloatReadsBackAsNotANumber) {
  { PrefsDatabase prefs(folder); prefs.SetFloat("nan", std::nanf("")); }
  // SQLite turns a NaN bound as a real into NULL, so this value needs its own test. The default of
  // 1 makes a lost value visible.
  PrefsDatabase prefs(folder);
  EXPECT_TRUE(std::isnan(prefs.GetFloat("nan", 1.0f)));
}

TEST_F(PrefsDatabaseTest, DeletionsAreStoredBySave) {
  {
    PrefsDatabase prefs(folder);
    prefs.SetInt("a", 1);
    prefs.SetInt("b", 2);
    prefs.SetInt("c", 3);
    // Puts b in the file first, so the deletion has to remove a stored value and not just an
    // unsaved change.
    prefs.Save();
    prefs.DeleteKey("b");
    prefs.Save();
  }
  {
    PrefsDatabase prefs(folder);
    EXPECT_TRUE(prefs.HasKey("a"));
    EXPECT_FALSE(prefs.HasKey("b"));
    prefs.DeleteAll();
    // Set after DeleteAll but before the same Save: the clearing must not take this key with it.
    prefs.SetInt("after", 4);
    prefs.Save();
  }
  PrefsDatabase prefs(folder);
  EXPECT_EQ(prefs.size(), 1u);
  EXPECT_EQ(prefs.GetInt("after", 0), 4);
}

// The child writes, sees Save return and kills itself without closing anything: the value
// must be found by the next start.
TEST_F(PrefsDatabaseTest, ValueSavedBeforeTheProcessIsKilledIsFoundOnTheNextStart) {
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child must not leave this block, or it would carry on as a second test run. SIGKILL runs
  // no destructors, so only Save can have stored the values.
  if (child == 0) {
    PrefsDatabase prefs(folder);
    prefs.SetString("last", "written before the kill");
    prefs.SetInt("count", 42);
    prefs.Save();
    ::raise(SIGKILL);
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(WTERMSIG(status), SIGKILL);
  // The killed copy never checkpointed: its commit lives in the journal only.
  EXPECT_TRUE(fs::exists(folder / "prefs.sqlite3-wal"));

  // Being persistent here also shows that the dead process's lock does not keep the next start
  // out.
  PrefsDatabase prefs(folder);
  EXPECT_TRUE(prefs.persistent());
  EXPECT_EQ(prefs.GetString("last", ""), "written before the kill");
  EXPECT_EQ(prefs.GetInt("count", 0), 42);
  EXPECT_TRUE(errors.empty());
}

TEST_F(PrefsDatabaseTest, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
  // The length is given because the header's 16th byte is a zero, which a plain C string would
  // drop.
  std::string header("SQLite format 3\0", 16);
  // Three kinds of damage: no header at all, a right header followed by junk (16 + 4080 = 4096
  // bytes), and a good first page with a ruined table.
  const std::vector<std::string> damaged = {
      "this is not a database at all, only some text that is long enough",
      header + std::string(4080, '\x5a'),
      DatabaseWithADamagedPage(),
  };
  ASSERT_TRUE(errors.empty());
  for (const std::string& content : damaged) {
    SCOPED_TRACE(content.substr(0, 20));
    fs::remove_all(folder);
    fs::create_directories(folder);
    errors.clear();
    { std::ofstream(file(), std::ios::binary) << content; }
    {
      PrefsDatabase prefs(folder);
      EXPECT_TRUE(prefs.persistent());
      EXPECT_EQ(prefs.size(), 0u);
      EXPECT_EQ(prefs.GetInt("anything", 9), 9);
      prefs.SetInt("fresh", 1);
      prefs.Save();
    }
    std::vector<fs::path> aside = FilesAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadAll(aside[0]), content);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file().string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(aside[0].string()), std::string::npos) << errors[0];
    PrefsDatabase reopened(folder);
    EXPECT_EQ(reopened.GetInt("fresh", 0), 1);
  }
}

TEST_F(PrefsDatabaseTest, SecondRunningCopyGetsAClearMessageAndLeavesTheFileAlone) {
  PrefsDatabase first(folder);
  first.SetInt("owner", 1);
  first.Save();
  {
    // Both stores live in one process, so the lock has to tell stores apart, not just processes;
    // POSIX fcntl locks alone would let this one in.
    PrefsDatabase second(folder);
    EXPECT_FALSE(second.persistent());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("another running copy"), std::string::npos) << errors[0];
    second.SetInt("owner", 2);
    second.Save();
  }
  // A file in use must not be mistaken for a damaged one and moved away from its owner.
  EXPECT_TRUE(FilesAside().empty());
  first.SetInt("later", 3);
  first.Save();
}

// A lock file that is a folder is reported under its own name, not the database's.
TEST_F(PrefsDatabaseTest, LockFileThatIsAFolderIsNamedAndTheStoreLivesInMemory) {
  fs::create_directories(folder / "prefs.sqlite3.lock");
  PrefsDatabase prefs(folder);
  EXPECT_FALSE(prefs.persistent());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("lock file " + (folder / "prefs.sqlite3.lock").string() + " (Is a directory)"),
            std::string::npos)
      << errors[0];
}

// Left for memory, a store writes nothing more to its file, which keeps what it held.
TEST_F(PrefsDatabaseTest, KeptInMemoryOnlyTheFileStaysAsItWas) {
  {
    PrefsDatabase prefs(folder);
    prefs.SetInt("kept", 1);
    prefs.Save();
    prefs.SetInt("unsaved", 2);
    // Pending changes are not flushed by the switch, and values already loaded are forgotten: kept
    // vanishes from memory while the file still holds 1.
    prefs.KeepInMemoryOnly();
    EXPECT_FALSE(prefs.persistent());
    EXPECT_FALSE(prefs.HasKey("kept"));
    prefs.SetInt("kept", 3);
    prefs.Save();
  }
  PrefsDatabase reopened(folder);
  EXPECT_EQ(reopened.GetInt("kept", 0), 1);
  EXPECT_FALSE(reopened.HasKey("unsaved"));
}

TEST_F(PrefsDatabaseTest, FolderThatCannotBeCreatedGivesAStoreInMemory) {
  { std::ofstream(folder / "plain-file") << "x"; }
  // A plain file as the parent makes creation fail even for root, which missing permissions would
  // not.
  PrefsDatabase prefs(folder / "plain-file" / "data");
  EXPECT_FALSE(prefs.persistent());
  prefs.SetInt("kept", 5);
  prefs.Save();
  EXPECT_EQ(prefs.GetInt("kept", 0), 5);
  EXPECT_EQ(errors.size(), 1u);
}

// A full disk fails the saves, not the program: the changes wait in memory, the failure is
// said once, and the first save that can be written stores every one of them.
TEST_F(PrefsDatabaseTest, SavesThatFailKeepTheirChangesUntilASaveGoesThrough) {
  {
    PrefsDatabase prefs(folder);
    prefs.SetString("before", "stored");
    ASSERT_TRUE(prefs.Save());
    {
      // The limit lasts as long as this object, so its block must close before the Save that is
      // expected to succeed.
      WriteLimit full(0);
      prefs.SetInt("during", 1);
      EXPECT_FALSE(prefs.Save());
      prefs.SetInt("during", 2);
      prefs.DeleteKey("before");
      EXPECT_FALSE(prefs.Save());
      EXPECT_TRUE(prefs.saveFailing());
      EXPECT_EQ(prefs.GetInt("during", 0), 2) << "the run goes on with the value in memory";
    }
    ASSERT_EQ(errors.size(), 1u) << "said once, not at every save";
    EXPECT_NE(errors[0].find("cannot save the settings to " + file().string()), std::string::npos) << errors[0];
    prefs.SetInt("after", 3);
    EXPECT_TRUE(prefs.Save());
    EXPECT_FALSE(prefs.saveFailing());
    // Two Saves failed, yet the count is 1, so it does not count failed calls one by one. It also
    // outlasts the success that clears saveFailing.
    EXPECT_EQ(prefs.saveFailures(), 1);
  }
  PrefsDatabase reopened(folder);
  EXPECT_EQ(reopened.GetInt("during", 0), 2);
  EXPECT_EQ(reopened.GetInt("after", 0), 3);
  EXPECT_FALSE(reopened.HasKey("before"));
  EXPECT_EQ(errors.size(), 1u);
}

// The store's files are the user's alone, in a folder of the user's alone.
TEST_F(PrefsDatabaseTest, TheFolderAndTheFilesItCreatesAreTheUsersAlone) {
  fs::path data = folder / "new" / "data";
  {
    PrefsDatabase prefs(data);
    prefs.SetInt("k", 1);
    ASSERT_TRUE(prefs.Save());
    // Checked while the store is open, since SQLite removes the -wal file when the last connection
    // closes cleanly.
    for (const fs::path& made : {folder / "new", data, data / PrefsDatabase::kFileName,
                                 data / "prefs.sqlite3-wal", data / "prefs.sqlite3.lock"}) {
      struct stat status{};
      ASSERT_EQ(::stat(made.c_str(), &status), 0) << made;
      // 0077 picks the group and other bits: 0600 and 0700 leave 0, while 0644 would leave 044.
      EXPECT_EQ(status.st_mode & 0077, 0u) << made << " is open to others";
    }
  }
}

// A link in the store's place (to another store, say) is not written through, nor a pipe
// waited on: either is put aside and a fresh store starts.
TEST_F(PrefsDatabaseTest, ALinkOrAPipeInPlaceOfTheStoreIsPutAsideUntouched) {
  const fs::path other = folder / "other";
  {
    PrefsDatabase store(other);
    store.SetString("theirs", "kept");
    ASSERT_TRUE(store.Save());
  }
  const std::string before = ReadAll(other / PrefsDatabase::kFileName);
  for (bool pipe : {false, true}) {
    SCOPED_TRACE(pipe ? "pipe" : "link");
    // Removes a link itself, not its target. In the second round this clears the regular store
    // left by the first.
    fs::remove(file());
    for (const fs::path& aside : FilesAside()) fs::remove(aside);
    if (pipe) {
      // Opening a pipe to read blocks until a writer comes, so a store that opened it before
      // looking at its type would hang here.
      ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
    } else {
      fs::create_symlink(other / PrefsDatabase::kFileName, file());
    }
    {
      PrefsDatabase prefs(folder);
      EXPECT_TRUE(prefs.persistent());
      EXPECT_FALSE(prefs.HasKey("theirs"));
      prefs.SetString("mine", "here");
      EXPECT_TRUE(prefs.Save());
    }
    ASSERT_EQ(FilesAside().size(), 1u);
    // symlink_status does not follow links, so this proves the link itself was moved and not a
    // copy of its target.
    EXPECT_EQ(fs::is_symlink(fs::symlink_status(FilesAside()[0])), !pipe);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file())));
    EXPECT_EQ(ReadAll(other / PrefsDatabase::kFileName), before);
    PrefsDatabase reopened(folder);
    EXPECT_EQ(reopened.GetString("mine", ""), "here");
  }
}

// SQLite opens no path over 512 bytes: the error line says so and what to do.
TEST_F(PrefsDatabaseTest, ADataFolderPathTooLongForTheStoreIsNamedAsSuch) {
  fs::path deep = folder;
  // Six names of 100 bytes plus separators add 606 bytes, past 512 whatever the temporary folder
  // is, while a single name stays within the usual limit of 255.
  for (int i = 0; i < 6; ++i) deep /= std::string(100, 'd');
  PrefsDatabase prefs(deep);
  EXPECT_FALSE(prefs.persistent());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("choose a shorter data folder"), std::string::npos) << errors[0];
}

TEST_F(PrefsDatabaseTest, FacadeOpensTheStoreOfTheDataPath) {
  engine::Application::SetPersistentDataPath(folder);
  engine::Prefs::SetString("k", "v");
  engine::Prefs::Save();
  engine::Prefs::Close();
  EXPECT_TRUE(fs::exists(file()));
  // Reading after Close opens the store again, so the value comes from the file.
  EXPECT_EQ(engine::Prefs::GetString("k"), "v");
  // The read above reopened the store, which is shared state and must be closed before TearDown
  // removes its folder.
  engine::Prefs::Close();
}

}  // namespace
