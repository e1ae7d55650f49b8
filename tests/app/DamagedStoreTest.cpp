// A store someone else damaged, and a deployment without a usable key: each stored setting
// that cannot be read starts the table on its default, said once by key and file, and
// every bookmark stays; no usable key refuses to start before any screen, saying why.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/StateDump.h"
#include "catalog/DiceResourceDataSet.h"
#include "catalog/DiceSetNotation.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsDatabase.h"
#include "tests/WriteLimit.h"
#include "tests/app/ScriptRunFixture.h"

namespace {

namespace fs = std::filesystem;

// How a stored value is damaged, written straight into the store's file.
enum class Damage { BadBase64, AnotherKeysValue, Empty, WrongType };

struct DamagedSetting {
  const char* key;
  Damage damage;
};

const char* DamageName(Damage damage) {
  switch (damage) {
    case Damage::BadBase64: return "bad Base64";
    case Damage::AnotherKeysValue: return "another key's value";
    case Damage::Empty: return "empty";
    case Damage::WrongType: return "wrong type";
  }
  return "";
}

std::vector<DamagedSetting> AllDamagedSettings() {
  std::vector<DamagedSetting> cases;
  for (const char* key : {"END_TUTORIAL", "BOOT_COUNT", "SOUND_ENABLE", "MOTION_SENSOR", "DICE_VERSION",
                          "END_DEFAUT_BOOKMARK", "END_REVIEW_Ver2"}) {
    for (Damage damage : {Damage::BadBase64, Damage::AnotherKeysValue, Damage::Empty, Damage::WrongType}) {
      cases.push_back({key, damage});
    }
  }
  return cases;
}

void DamageIn(const fs::path& data, const DamagedSetting& setting) {
  engine::PrefsDatabase store(data);
  switch (setting.damage) {
    case Damage::BadBase64: store.SetString(setting.key, "%%not*base64%%"); break;
    case Damage::AnotherKeysValue: store.SetString(setting.key, store.GetString("BOOK_MARKS", "")); break;
    case Damage::Empty: store.SetString(setting.key, ""); break;
    case Damage::WrongType: store.SetInt(setting.key, 1); break;
  }
  store.Save();
}

std::vector<std::string> BookmarkIds(const nlohmann::json& dump) {
  std::vector<std::string> ids;
  for (const auto& bookmark : dump["bookmarks"]) ids.push_back(bookmark["id"]);
  return ids;
}

class DamagedStoreTest : public ScriptRunFixture {
 protected:
  void SetUp() override {
    ScriptRunFixture::SetUp();
    engine::Console::SetSink([this](engine::LogLevel level, std::string_view line) {
      if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });
  }
  void TearDown() override {
    engine::Console::SetSink({});
    keptProgram.reset();
    if (mounted) ::umount2(mounted->c_str(), MNT_DETACH);
    ScriptRunFixture::TearDown();
  }

  void PlayWhileTheDiskIsFull(const fs::path& data, const std::function<void()>& fill,
                              const std::function<void()>& makeRoom);

  // The table of a run that bookmarked its own set besides the first start's bookmarks.
  std::vector<std::string> PrepareBookmarks() {
    // The screen slides up from under the banner: its buttons take a tap once it stands.
    EXPECT_EQ(RunScript("until roll-ended 60\ntap BookmarkButton\nuntil visible:BookmarkAdd 3\nwait 0.5\ntap BookmarkAdd\n"
                        "frames 5\n" + DumpLine("prepared.json") + "quit\n",
                        {"--set", "d20,d12"}),
              0)
        << err.str();
    return BookmarkIds(ReadDump("prepared.json"));
  }

  std::vector<std::string> errors;
  std::optional<fs::path> mounted;  // a tmpfs of the test, unmounted at its end
};

// Each damaged value starts the table, which plays on the key's default, keeps every
// bookmark, and names the key and the store's file once.
TEST_F(DamagedStoreTest, EachDamagedSettingStartsOnItsDefaultAndKeepsTheBookmarks) {
  std::vector<std::string> bookmarks = PrepareBookmarks();
  ASSERT_EQ(bookmarks.size(), 3u);
  const fs::path data = DataFolder();
  const fs::path prepared = folder / "prepared";
  fs::copy(data, prepared, fs::copy_options::recursive);
  const std::string file = (data / engine::PrefsDatabase::kFileName).string();
  for (const DamagedSetting& setting : AllDamagedSettings()) {
    SCOPED_TRACE(std::string(setting.key) + ", " + DamageName(setting.damage));
    fs::remove_all(data);
    fs::copy(prepared, data, fs::copy_options::recursive);
    DamageIn(data, setting);
    errors.clear();
    bool tutorial = std::string(setting.key) == "END_TUTORIAL";
    // Read as not finished, the tutorial starts: its second page has the roll button.
    std::string play = tutorial ? "frames 2\ntap Dialog1Button\ntap Dialog1Button\nhold RollButton 1\nwait 3.5\n"
                                : "until roll-ended 60\nhold RollButton 0.5\nuntil roll-ended 60\n";
    ASSERT_EQ(RunScript(play + DumpLine() + "quit\n"), 0) << err.str();
    nlohmann::json state = ReadDump();
    EXPECT_EQ(BookmarkIds(state), bookmarks);
    EXPECT_EQ(state["tutorial"] != "none", tutorial) << state["tutorial"];
    EXPECT_EQ(state["dice"].size(), 2u);
    EXPECT_GT(state["total"].get<int>(), 0);
    int naming = 0;
    for (const std::string& line : errors) {
      naming += line.find(setting.key) != std::string::npos && line.find(file) != std::string::npos;
    }
    EXPECT_EQ(naming, 1) << "said once, with the key and the file";
    ASSERT_EQ(RunScript("until roll-ended 60\n" + DumpLine() + "quit\n"), 0) << "a second start: " << err.str();
    EXPECT_EQ(BookmarkIds(ReadDump()), bookmarks);
  }
}

// A deployment file in the configuration folder for the runs of one test.
class StoreKeyTest : public ScriptRunFixture {
 protected:
  void SetUp() override {
    ScriptRunFixture::SetUp();
    DataFolder();  // made with the usual key, before the deployment loses it
    previousConfig = engine::Application::configPath();
    if (const char* key = std::getenv("DICE_STORE_KEY")) previousKey = key;
    ::unsetenv("DICE_STORE_KEY");
    config = folder / "config";
    fs::create_directories(config);
    engine::Application::SetConfigPath(config);
  }
  void TearDown() override {
    engine::Application::SetConfigPath(previousConfig);
    if (previousKey) ::setenv("DICE_STORE_KEY", previousKey->c_str(), 1);
    ScriptRunFixture::TearDown();
  }

  fs::path previousConfig;
  std::optional<std::string> previousKey;
  fs::path config;
};

struct KeySetting {
  const char* name;
  std::optional<std::string> deployFile;  // the text of deploy.json; nullopt: no such file
  const char* environment = nullptr;      // DICE_STORE_KEY
  const char* problem;                    // what the message says is wrong
};

const KeySetting kUnusableKeys[] = {
    {"no file", std::nullopt, nullptr, "deploy.json does not exist"},
    {"empty file", "", nullptr, "is not a JSON object"},
    {"garbage", "storeKey = {A1B2C3D4-E5F6-4A7B}", nullptr, "is not a JSON object"},
    {"an array", "[\"{A1B2C3D4-E5F6-4A7B-8C9D}\"]", nullptr, "is not a JSON object"},
    {"no field", "{\"twitterHost\": \"twitter.com\"}", nullptr, "has no text field \"storeKey\""},
    {"a number", "{\"storeKey\": 1234567890123456789}", nullptr, "has no text field \"storeKey\""},
    {"null", "{\"storeKey\": null}", nullptr, "has no text field \"storeKey\""},
    {"empty key", "{\"storeKey\": \"\"}", nullptr, "is shorter than 16 characters"},
    {"15 characters", "{\"storeKey\": \"{A1B2C3D4-E5F6-\"}", nullptr, "is shorter than 16 characters"},
    {"15 in the environment", "{\"storeKey\": \"{A1B2C3D4-E5F6-4A7B-8C9D}\"}", "{A1B2C3D4-E5F6-",
     "the key in DICE_STORE_KEY is shorter than 16 characters"},
};

TEST_F(StoreKeyTest, NoUsableKeyRefusesToStartBeforeAnyScreenAndSaysWhatAKeyIs) {
  for (const KeySetting& setting : kUnusableKeys) {
    SCOPED_TRACE(setting.name);
    fs::remove(config / "deploy.json");
    if (setting.deployFile) std::ofstream(config / "deploy.json") << *setting.deployFile;
    if (setting.environment) ::setenv("DICE_STORE_KEY", setting.environment, 1);
    int code = RunScript(DumpLine() + "quit\n");
    ::unsetenv("DICE_STORE_KEY");
    EXPECT_EQ(code, Program::kExitUsage);
    std::string message = err.str();
    EXPECT_NE(message.find(setting.problem), std::string::npos) << message;
    for (const char* named : {"deploy.json", "DICE_STORE_KEY", "at least 16 characters"}) {
      EXPECT_NE(message.find(named), std::string::npos) << named << " in " << message;
    }
    EXPECT_EQ(message.find("{A1B2C3D4-E5F6-"), std::string::npos) << "the key is never shown: " << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << "one message: " << message;
    EXPECT_FALSE(fs::exists(folder / "state.json")) << "no screen was built";
  }
}

// A pipe or a folder in the deployment file's place is refused at once, not waited on.
TEST_F(StoreKeyTest, APipeOrAFolderAsTheDeploymentFileIsRefusedAtOnce) {
  ASSERT_EQ(::mkfifo((config / "deploy.json").c_str(), 0600), 0);
  EXPECT_EQ(RunScript("quit\n"), Program::kExitUsage);
  EXPECT_NE(err.str().find("a named pipe, not a regular file"), std::string::npos) << err.str();
  fs::remove(config / "deploy.json");
  fs::create_directory(config / "deploy.json");
  EXPECT_EQ(RunScript("quit\n"), Program::kExitUsage);
  EXPECT_NE(err.str().find("a folder, not a regular file"), std::string::npos) << err.str();
}

}  // namespace

namespace {

// A disk that is full for a whole run: the table rolls, a bookmark is added and a set put on
// the table; the run says once on the console and on screen that the settings cannot be
// saved, and once there is room again every change of the run is stored.
void DamagedStoreTest::PlayWhileTheDiskIsFull(const fs::path& data, const std::function<void()>& fill,
                                              const std::function<void()>& makeRoom) {
  const std::string script =
      "until roll-ended 60\nhold RollButton 0.5\nuntil roll-ended 60\n"
      // The screen slides up from under the banner: its buttons take a tap once it stands.
      "tap BookmarkButton\nuntil visible:BookmarkAdd 3\nwait 0.5\ntap BookmarkAdd\nframes 5\ntap BookmarkBack\n"
      "set d20,d8\nuntil roll-ended 60\nquit\n";
  const fs::path scriptFile = folder / "full.txt";
  std::ofstream(scriptFile) << script;
  CommandLine::Result parsed = CommandLine::Parse(std::vector<std::string_view>{
      "--headless", "--data-dir", data.c_str(), "--script", scriptFile.c_str(), "--set", "d12,d4", "--lang", "en"});
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  keptProgram = std::make_unique<Program>(std::move(parsed.options), out, err);
  fill();
  int code = keptProgram->Run();
  std::string notice = StateDump::Build(*keptProgram->scene())["saveNotice"];
  makeRoom();
  ASSERT_EQ(code, 0) << err.str();
  int said = 0;
  for (const std::string& line : errors) {
    said += line.find("prefs: cannot save the settings to " + (data / "prefs.sqlite3").string()) != std::string::npos;
  }
  EXPECT_EQ(said, 1) << "said once on the console";
  EXPECT_EQ(notice.rfind("Your settings cannot be saved right now", 0), 0u) << "and on screen: " << notice;
  keptProgram.reset();  // room again: the run's last save writes what waited

  ASSERT_EQ(RunScript("until roll-ended 60\n" + DumpLine() + "quit\n"), 0) << err.str();
  nlohmann::json state = ReadDump();
  ASSERT_EQ(state["dice"].size(), 2u);
  EXPECT_EQ(state["dice"][0]["type"], "d20");
  EXPECT_EQ(state["dice"][1]["type"], "d8");
  std::vector<std::string> ids = BookmarkIds(state);
  std::string notationError;
  const std::string added = DiceResourceDataSet::GetID(*DiceSetNotation::Parse("d12,d4", 100, notationError));
  EXPECT_NE(std::find(ids.begin(), ids.end(), added), ids.end()) << "the bookmark added while the disk was full";
  EXPECT_EQ(state["saveNotice"], "");
}

// Every write of the process fails as on a full disk (a file size limit of 0).
TEST_F(DamagedStoreTest, AFullDiskKeepsTheRunGoingAndStoresItAllWhenThereIsRoomAgain) {
  std::optional<WriteLimit> full;
  PlayWhileTheDiskIsFull(
      DataFolder(), [&] { full.emplace(0); }, [&] { full.reset(); });
}

// A real file system that is full: a small tmpfs whose last block a filler file takes.
TEST_F(DamagedStoreTest, AFullTmpfsKeepsTheRunGoingAndStoresItAllWhenThereIsRoomAgain) {
  const fs::path data = folder / "data";
  fs::create_directories(data);
  if (::mount("tmpfs", data.c_str(), "tmpfs", 0, "size=4m,mode=0700") != 0) {
    GTEST_SKIP() << "no tmpfs can be mounted here (" << std::strerror(errno) << "); the write limit stands in for it";
  }
  mounted = data;
  FinishTutorialIn(data);
  const fs::path filler = data / "filler";
  PlayWhileTheDiskIsFull(
      data,
      [&] {
        std::ofstream fill(filler, std::ios::binary);
        const std::string block(4096, 'x');
        while (fill.write(block.data(), static_cast<std::streamsize>(block.size())) && fill.flush()) {
        }
      },
      [&] { fs::remove(filler); });
}

}  // namespace
