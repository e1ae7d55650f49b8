/*
 * Checks how the data manager turns labels into file paths, which names it refuses, and how it
 * loads its setting file, tables and scenarios. Each test writes small CSV files through the
 * fixture, starts a load as a task on the harness's scene and then questions the manager. Paths
 * depend on the root folder and the tables, so both must be in before a label is looked up.
 */
#include "framework/scenario/OrinDataManager.h"

#include "tests/framework/scenario/ScenarioFixture.h"

namespace {

class OrinDataManagerTest : public ScenarioFixture {
 protected:
  // Loads data/Setting.csv with a background table and no other table.
  OrinDataManager& Loaded(const std::string& extraSetting = "") {
    WriteAsset("data/Setting.csv", "BgTexture,Table/Bg.csv\n" + extraSetting);
    WriteAsset("data/Table/Bg.csv", "room_table,rooms/room_night.png\nflat,flat_night\nescape,../../etc/passwd\n");
    OrinDataManager& data = *engine().dataManager;
    harness->scene().tasks().Start(engine(), data.LoadInitAsync("data/Setting.csv"));
    EXPECT_TRUE(harness->RunUntil([&] { return data.IsLoadEndFileSettings(); }, 10));
    return data;
  }
};

TEST_F(OrinDataManagerTest, PathRuleOfEveryKind) {
  OrinDataManager& data = Loaded();
  struct Case {
    std::string url;
    const char* expected;
  };
  // A bare name gets its kind's folder and extension, while a name with a slash keeps its own
  // folder and gains only a missing extension. The dot in "v1.2/room" belongs to a folder, so
  // ".png" is still added. A table's value goes through the same rule: "flat" becomes
  // "flat_night", then gets folder and extension. Voices have no default extension.
  for (const Case& c : {
           Case{data.BgLabelToUrl("room"), "data/Texture/BG/room.png"},
           Case{data.BgLabelToUrl("room.jpg"), "data/Texture/BG/room.jpg"},
           Case{data.BgLabelToUrl("common/room"), "common/room.png"},
           Case{data.BgLabelToUrl("common/room.jpg"), "common/room.jpg"},
           Case{data.BgLabelToUrl("room_table"), "rooms/room_night.png"},
           Case{data.BgLabelToUrl("flat"), "data/Texture/BG/flat_night.png"},
           Case{data.BgLabelToUrl("v1.2/room"), "v1.2/room.png"},
           Case{data.BgEventLabelToUrl("sunset"), "data/Texture/Event/sunset.png"},
           Case{data.BgmLabelToUrl("theme"), "data/Sound/BGM/theme.wav"},
           Case{data.SeNameToUrl("click"), "data/Sound/SE/click.wav"},
           Case{data.ScenarioLabelToUrl("start"), "data/Scenario/start.csv"},
           Case{data.ScenarioLabelToUrl(""), "data/Scenario/.csv"},
           Case{data.VoiceNameToUrl("hello.ogg"), "data/Sound/VOICE/hello.ogg"},
           Case{data.VoiceNameToUrl("hello"), "data/Sound/VOICE/hello"},
           Case{data.CharaNameToUrl("Nobody", "a", "b", "c"), "data/Texture/Character/.png"},
       }) {
    EXPECT_EQ(c.url, c.expected);
  }
}

TEST_F(OrinDataManagerTest, NamesThatLeaveTheRootAreRefused) {
  OrinDataManager& data = Loaded();
  for (const char* name : {"../secret", "a/../../b", "..", "/etc/passwd", "\\windows\\x", "C:\\x", "http://other/x",
                           "file:///etc/passwd", "a\\..\\b"}) {
    EXPECT_FALSE(OrinDataManager::IsSafeName(name)) << name;
    EXPECT_EQ(data.BgLabelToUrl(name), "") << name;
    EXPECT_EQ(data.VoiceNameToUrl(name), "") << name;
    EXPECT_EQ(data.ScenarioLabelToUrl(name), "") << name;
  }
  EXPECT_EQ(data.BgLabelToUrl("escape"), "") << "a table's file name is held to the same rule";
  // Two dots are refused only as a whole path part, so "..room" and "a..b/c" pass.
  for (const char* name : {"", "room", "a/b.png", "..room", "a..b/c", "v1.2/x"}) {
    EXPECT_TRUE(OrinDataManager::IsSafeName(name)) << name;
  }
}

TEST_F(OrinDataManagerTest, SetUpWithoutTablesEndsAtOnceAndTakesTheSettingFilesFolder) {
  WriteAsset("data/Setting.csv", "StartScenario,start\n");
  OrinDataManager& data = *engine().dataManager;
  // No frame is stepped after this, so the load has to finish inside Start().
  engine::TaskHandle setUp = harness->scene().tasks().Start(engine(), data.LoadInitAsync("data/Setting.csv"));
  EXPECT_TRUE(setUp.IsDone());
  EXPECT_TRUE(data.IsLoadEndFileSettings());
  EXPECT_EQ(data.RootDir(), "data/");
  EXPECT_EQ(data.SettingData().StartScenario(), "start");
}

TEST_F(OrinDataManagerTest, TableThatFailsCountsAsLoadedAndEmpty) {
  // Neither sound table is written here. The label then finds no entry and falls back to the
  // folder rule.
  OrinDataManager& data = Loaded("SoundFile,Table/absent.csv\nSoundFile,Table/Sound.csv\n");
  EXPECT_TRUE(data.IsLoadEndFileSettings());
  EXPECT_TRUE(Logged("E LoadError setting table : data/Table/absent.csv"));
  EXPECT_EQ(data.BgmLabelToUrl("theme"), "data/Sound/BGM/theme.wav");
}

TEST_F(OrinDataManagerTest, ScenarioIsLoadedOnceAndKeptByLabel) {
  Loaded();
  WriteAsset("data/Scenario/start.csv", "TEXT,,,,,,hello\n");
  OrinDataManager& data = *engine().dataManager;
  harness->scene().tasks().Start(engine(), data.LoadScenarioDataAsync("start"));
  OrinScenarioData* first = data.FindScenarioData("start");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->CommandCount(), 1);
  // The count is compared before and after, so only the second request is measured; the equal
  // pointer shows that the stored object was kept.
  const int loads = CountLogged("L Load Start :data/Scenario/start");
  harness->scene().tasks().Start(engine(), data.LoadScenarioDataAsync("start"));
  EXPECT_EQ(data.FindScenarioData("start"), first);
  EXPECT_EQ(CountLogged("L Load Start :data/Scenario/start"), loads);
  // A failed load stores nothing under its label.
  harness->scene().tasks().Start(engine(), data.LoadScenarioDataAsync("absent"));
  EXPECT_EQ(data.FindScenarioData("absent"), nullptr);
}

}  // namespace
