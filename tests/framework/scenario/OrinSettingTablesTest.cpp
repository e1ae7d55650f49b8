/*
 * Feeds short CSV texts to the setting file parser and to the picture, sound and character tables,
 * then checks what the lookups return and which console lines were written. The fixture sends
 * console output into `log`, so a test can compare whole messages, including the zero-based line
 * numbers the parsers put in them. Parsing comes first in a test and lookups follow on the same
 * object; what the parser refused or could not use shows up as a log line, a fallback result or
 * both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "framework/files/OrinCsvData.h"
#include "framework/scenario/OrinBgTextureSetting.h"
#include "framework/scenario/OrinCharacterTextureSetting.h"
#include "framework/scenario/OrinSettingData.h"
#include "framework/scenario/OrinSoundFileSetting.h"

namespace {

class OrinSettingTablesTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::Application::SetDebugBuild(true);
    // Only the Error level becomes "E "; every other level is stored as "L ", so the expected
    // strings below tell errors from the rest but not one lower level from another.
    engine::Console::SetSink([this](engine::LogLevel level, std::string_view text) {
      log.push_back((level == engine::LogLevel::Error ? "E " : "L ") + std::string(text));
    });
  }
  // The sink captures `this`, so it has to be replaced before the fixture is destroyed; otherwise
  // a later console line would be pushed into a dead `log`.
  void TearDown() override { engine::Console::SetSink({}); }
  std::vector<std::string> log;
};

TEST_F(OrinSettingTablesTest, RootDirReadFirstWhereverItStands) {
  OrinSettingData setting;
  // RootDir stands on the last line, yet both table paths come out with "Root/" in front, so the
  // root has to be known before any path is joined.
  setting.ParseFromCsv(OrinCsvData("ScenarioFile,Table/s.csv\nSoundFile,Table/se.csv\nStartScenario,a\n"
                                   "StartScenario,b\nRootDir,Root/\n"));
  EXPECT_EQ(setting.RootDir(), "Root/");
  EXPECT_EQ(setting.SenarioFileSettingUrlList(), std::vector<std::string>{"Root/Table/s.csv"});
  EXPECT_EQ(setting.SoundFileSettingUrlList(), std::vector<std::string>{"Root/Table/se.csv"});
  EXPECT_EQ(setting.StartScenario(), "b") << "the last value counts";
}

TEST_F(OrinSettingTablesTest, EveryTableKeyAddsOnePathAndOtherLinesAreLogged) {
  OrinSettingData setting;
  setting.ParseFromCsv(OrinCsvData("Key,Value\nBgTexture,bg1.csv\nBgTexture,bg2.csv\nCharacterTexture,c.csv\n"
                                   "BgEventTexture,e.csv\nRootDir,\n\nbgtexture,x.csv\n"));
  EXPECT_EQ(setting.BgTextureSettingUrlList(), (std::vector<std::string>{"bg1.csv", "bg2.csv"}));
  EXPECT_EQ(setting.CharacterTextureSettingUrlList(), std::vector<std::string>{"c.csv"});
  EXPECT_EQ(setting.BgEventTextureSettingUrlList(), std::vector<std::string>{"e.csv"});
  EXPECT_EQ(log, (std::vector<std::string>{"L Unkonwn Line Line:0 Key,Line:0 Value,", "L Unkonwn Line ",
                                           "L Unkonwn Line Line:7 bgtexture,Line:7 x.csv,", "L Unkonwn Line "}))
      << "the text's last, empty line too";
}

TEST_F(OrinSettingTablesTest, TheFoldersOfSettingAddresses) {
  EXPECT_EQ(OrinSettingData::FolderOf("Data/Setting.csv"), "Data/");
  EXPECT_EQ(OrinSettingData::FolderOf("http://127.0.0.1:8/a/b/Setting.csv"), "http://127.0.0.1:8/a/b/");
  // Without a slash there is no folder part, and the empty result can still be put in front of a
  // file name.
  EXPECT_EQ(OrinSettingData::FolderOf("Setting.csv"), "");
}

TEST_F(OrinSettingTablesTest, RootsAndTablePathsThatLeaveTheirReachAreRefused) {
  struct Case {
    const char* root;
    bool allowed;
  };
  // Relative folders and http or https addresses pass, with the scheme in either case and with or
  // without a closing slash. Absolute paths, other schemes, drive letters, backslash shares and
  // ".." parts are refused, the last inside an http address as well.
  for (const Case& c : {Case{"Data/", true}, Case{"https://host/data/", true}, Case{"HTTP://host/", true},
                        Case{"http://host", true}, Case{"/etc/", false}, Case{"../", false}, Case{"Data/../../", false},
                        Case{"file:///etc/", false}, Case{"ftp://host/", false}, Case{"http://host/../x/", false},
                        Case{"C:\\data\\", false}, Case{"\\\\server\\share\\", false}}) {
    EXPECT_EQ(OrinSettingData::IsAllowedRoot(c.root), c.allowed) << c.root;
  }
  OrinSettingData setting;
  // This text has no final newline, so no empty last line is logged and the two log entries are
  // exactly the refused root and the refused table. The refusal of one SoundFile line does not
  // stop the next one from being added.
  setting.ParseFromCsv(OrinCsvData("RootDir,/etc/\nSoundFile,../secret.csv\nSoundFile,ok.csv"));
  EXPECT_EQ(setting.RootDir(), "") << "the refused root leaves the file's own folder";
  EXPECT_EQ(setting.SoundFileSettingUrlList(), std::vector<std::string>{"ok.csv"});
  EXPECT_EQ(log.size(), 2u);
  EXPECT_TRUE(log[0].starts_with("E LoadError RootDir /etc/ : refused")) << log[0];
  EXPECT_TRUE(log[1].starts_with("E LoadError setting table ../secret.csv : refused")) << log[1];
}

TEST_F(OrinSettingTablesTest, PictureTableMapsLabelsAndKeepsTheFirstOfARepeat) {
  OrinBgTextureSetting table;
  // The second "room" line must not replace the first, and the third cell of "hall" is ignored. A
  // label without an entry is returned unchanged, which is how the checks below see that "short"
  // was not stored.
  table.ParseFromCsv(OrinCsvData("room,rooms/room_night.png\nshort\nroom,other.png\nhall,hall.jpg,extra\n"));
  EXPECT_EQ(table.FindFileName("room"), "rooms/room_night.png");
  EXPECT_EQ(table.FindFileName("hall"), "hall.jpg");
  EXPECT_EQ(table.FindFileName("short"), "short") << "a one-cell line is no entry";
  EXPECT_EQ(table.FindFileName("absent"), "absent");
}

TEST_F(OrinSettingTablesTest, SoundTableSkipsItsHeaderAndCarriesTheType) {
  OrinSoundFileSetting table;
  table.ParseFromCsv(OrinCsvData("BGM,header,is_skipped\nBGM,title,title_theme\n,battle,battle_theme\n"
                                 "SE,click,click_se\nVOICE,hello,hello_voice\nSE,short\n"));
  EXPECT_EQ(table.FindBgmFileName("title"), "title_theme");
  EXPECT_EQ(table.FindBgmFileName("battle"), "battle_theme");
  // Had the header been read as an entry, this would return "is_skipped"; getting the label back
  // means there is none.
  EXPECT_EQ(table.FindBgmFileName("header"), "header");
  EXPECT_EQ(table.FindSeFileName("click"), "click_se");
  EXPECT_EQ(table.FindSeFileName("title"), "title") << "music entries are not effects";
  EXPECT_EQ(table.FindSeFileName("hello"), "hello");
  EXPECT_EQ(log, std::vector<std::string>{"E UnKnown type : VOICE Line:4 VOICE,Line:4 hello,Line:4 hello_voice,"});
}

TEST_F(OrinSettingTablesTest, SoundTableTypeCarryStartsEmptyInEachFile) {
  OrinSoundFileSetting table;
  table.ParseFromCsv(OrinCsvData("Type,Label,File\nBGM,a,a1\n"));
  table.ParseFromCsv(OrinCsvData("Type,Label,File\n,b,b1\n"));
  EXPECT_EQ(table.FindBgmFileName("b"), "b");
  // Stops the test here if the count is wrong, because the next line reads log[0].
  ASSERT_EQ(log.size(), 1u);
  EXPECT_TRUE(log[0].starts_with("E UnKnown type :  Line:1 ")) << log[0];
}

TEST_F(OrinSettingTablesTest, CharacterTableCarriesItsCellsWithinABlock) {
  OrinCharacterTextureSetting table;
  table.ParseFromCsv(OrinCsvData("Ann,school,summer,smile,a1\n,,,angry,a2\n,,winter,,a3\nBen,,,,b1\n"
                                 "Cid,x,y,z\nDan,t,c,f,\n"));
  EXPECT_EQ(table.FindTextureName("Ann", "school", "summer", "smile"), "a1");
  EXPECT_EQ(table.FindTextureName("Ann", "school", "summer", "angry"), "a2");
  EXPECT_EQ(table.FindTextureName("Ann", "school", "winter", "angry"), "a3");
  EXPECT_EQ(table.FindTextureName("Ben", "", "", ""), "b1") << "a new name clears the carried values";
  EXPECT_TRUE(log.empty());
  struct Miss {
    const char* name;
    const char* type;
    const char* cloth;
    const char* face;
    const char* message;
  };
  // For Ann the message names the part that was not found: type, cloth or face. Cid and Dan, whose
  // lines gave no texture, are reported with all four parts joined.
  for (const Miss& miss : {Miss{"Cid", "x", "y", "z", "E Not Find Character Texture :Cid:x:y:z:"},
                           Miss{"Dan", "t", "c", "f", "E Not Find Character Texture :Dan:t:c:f:"},
                           Miss{"Ann", "gym", "summer", "smile", "E Not Find Character Texture Type:gym"},
                           Miss{"Ann", "school", "coat", "smile", "E Not Find Character Texture Cloth:coat"},
                           Miss{"Ann", "school", "summer", "sad", "E Not Find Character Texture Face:sad"}}) {
    // Cleared for each case so that the comparison below also proves a miss writes exactly one
    // line.
    log.clear();
    // A miss gives an empty string here, unlike the picture and sound tables, which hand back the
    // label.
    EXPECT_EQ(table.FindTextureName(miss.name, miss.type, miss.cloth, miss.face), "");
    EXPECT_EQ(log, std::vector<std::string>{miss.message});
  }
}

}  // namespace
