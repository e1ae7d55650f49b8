/*
 * Plays short scripts through the whole scenario engine and checks what a player would notice:
 * text, background, portrait, choices and sounds, along with the log and the saved record. A test
 * writes its CSV files, starts the engine, then alternates input with stepped frames, because
 * playback moves on only as frames run. Pictures are told apart by width alone. Tests that play
 * several scripts call Restart() between them, so that nothing is left over from the run before.
 */
#include "framework/scenario/OrinMainEngine.h"

#include "engine/resources/Image.h"
#include "framework/scenario/OrinDataManager.h"
#include "framework/scenario/OrinSaveManager.h"
#include "framework/scenario/OrinScenarioData.h"
#include "framework/views/OrinBacklogManager.h"
#include "framework/views/OrinBgManager.h"
#include "framework/views/OrinCharacterManager.h"
#include "framework/views/OrinSelectionManager.h"
#include "framework/views/OrinSoundManager.h"
#include "engine/audio/AudioOutput.h"
#include "tests/DebugBuildFlag.h"
#include "tests/engine/net/LoopbackHttpServer.h"
#include "tests/framework/files/TinyPng.h"
#include "tests/framework/scenario/ScenarioFixture.h"

namespace {

// Backgrounds by width: room 2, street 3; the event picture sunset 4; portraits ann_smile 5,
// ann_angry 6, ben 7 (see the playthrough data set).
class OrinMainEngineTest : public ScenarioFixture {
 protected:
  void SetUp() override {
    ScenarioFixture::SetUp();
    CopyAsset("Texture/BG/room.png", "Data/Texture/BG/room.png");
    CopyAsset("Texture/BG/street.png", "Data/Texture/BG/street.png");
    CopyAsset("Texture/Event/sunset.png", "Data/Texture/Event/sunset.png");
    CopyAsset("Texture/Character/ann_smile.png", "Data/Texture/Character/ann_smile.png");
    CopyAsset("Texture/Character/ben.png", "Data/Texture/Character/ben.png");
    CopyAsset("Sound/SE/click.wav", "Data/Sound/SE/click.wav");
    // The table lists type, cloth and face before the file, whereas a script line gives face, type
    // and cloth. Mixing up the two orders leaves a look without a match.
    WriteAsset("Data/Table/Character.csv", "Ann,school,summer,smile,ann_smile\nBen,casual,plain,normal,ben\n");
    // The list of plays is static and would otherwise carry over from the test before; the tests
    // below count from zero.
    engine::AudioOutput::ClearPlays();
  }
  static constexpr const char* kSetting = "StartScenario,start\nCharacterTexture,Table/Character.csv\n";

  // Gives 0 when there is no picture, a width that none of the test pictures has.
  int BgWidth() {
    const auto& picture = engine().bgManager->Texture().Current();
    return picture ? picture->width() : 0;
  }
  // Gives 0 both when nobody is current and when the current character has no portrait showing.
  int PortraitWidth() {
    OrinCharacterData* current = engine().characterManager->GetCurrent();
    return current && current->Texture().Current() ? current->Texture().Current()->width() : 0;
  }
  // Needs a playing scenario, since CurrentData() is null before the first one.
  int Page() { return engine().CurrentData()->CurrentPage(); }
};

TEST_F(OrinMainEngineTest, StartsFromTheSettingFileAndWaitsForATap) {
  WriteScenario("start", "TEXT,,,,,,Hello.\nTEXT,,,,,,Again.\n");
  StartData();
  EXPECT_TRUE(engine().IsWaitLoading());
  ASSERT_TRUE(ShowsText("Hello."));
  EXPECT_FALSE(engine().IsWaitLoading());
  Step(30);
  EXPECT_EQ(window().Text(), "Hello.") << "playback waits for the player";
  TapBg();
  EXPECT_TRUE(ShowsText("Again."));
  EXPECT_EQ(engine().backlogManager->GetBacklogs().size(), 2u);
  EXPECT_EQ(engine().CurrentData()->Label(), "start");
}

TEST_F(OrinMainEngineTest, LoadingWaitsShowUntilTheFirstCommandIsReady) {
  WriteScenario("start", "TEXT,,,,,,Hello.\n");
  StartData();
  int loadingFrames = 0;
  // The limit of ten frames turns a load that never ends into a failed check instead of a hang.
  // The count is checked afterwards because the loop would pass unnoticed if it never ran.
  while (engine().IsWaitLoading() && loadingFrames < 10) {
    EXPECT_FALSE(window().IsDisp());
    Step();
    ++loadingFrames;
  }
  EXPECT_GT(loadingFrames, 0);
  EXPECT_TRUE(ShowsText("Hello."));
}

TEST_F(OrinMainEngineTest, ACommandWhoseFileIsStillDownloadingShowsAsLoading) {
  LoopbackHttpServer server;
  server.SetRoute("/d/Setting.csv", LoopbackHttpServer::Route::Ok("StartScenario,start\n"));
  server.SetRoute("/d/Scenario/start.csv", LoopbackHttpServer::Route::Ok("TEXT,,,,,,first\nBG,slow\nTEXT,,,,,,second\n"));
  server.SetRoute("/d/Texture/BG/slow.png", LoopbackHttpServer::Route::Trickle(TinyPngBytes(), 5));
  // The server works in real time, so each frame has to leave it a moment. With a millisecond per
  // frame, the limit of 3000 frames gives a transfer about three seconds.
  harness->SetFrameGap(std::chrono::milliseconds(1));
  engine().StartEngine(server.Url("/d/Setting.csv"));
  ASSERT_TRUE(harness->RunUntil([&] { return window().IsWait() && window().Text() == "first"; }, 3000));
  EXPECT_FALSE(engine().IsWaitLoading());
  TapBg();
  int loadingFrames = 0;
  ASSERT_TRUE(harness->RunUntil(
      [&] {
        // The condition runs as the frames go by, so it doubles as a counter of those that report
        // loading.
        loadingFrames += engine().IsWaitLoading() ? 1 : 0;
        return window().Text() == "second";
      },
      3000));
  EXPECT_GT(loadingFrames, 3) << "the picture trickles in over several frames";
  EXPECT_FALSE(engine().IsWaitLoading());
  EXPECT_EQ(BgWidth(), 1);
}

TEST_F(OrinMainEngineTest, JumpToThePlayingScenarioRestartsItWithoutLoadingAgain) {
  WriteScenario("start", "TEXT,,,,,,First.\nJUMP,start\n");
  StartData();
  ASSERT_TRUE(ShowsText("First."));
  TapBg();
  Step(3);
  EXPECT_TRUE(ShowsText("First."));
  // Index 0 shows that the jump started the script over, rather than the same text simply staying
  // on screen.
  EXPECT_EQ(engine().CurrentData()->CurrentIndex(), 0);
  EXPECT_EQ(CountLogged("L Load Start :Data/Scenario/start"), 1);
  // One jump comes from starting the engine and one from the JUMP line. Only the first had to load
  // the file; the second found the scenario by its label.
  EXPECT_EQ(CountLogged("L JumpAsync:start"), 2);
}

TEST_F(OrinMainEngineTest, JumpsThatNeverWaitDoNotRecurse) {
  // The script is nothing but a jump to itself, so no command ever waits for the player. Were each
  // jump made from inside the one before, the call stack would grow without end.
  WriteScenario("start", "JUMP,start\n");
  StartData();
  Step(200);
  EXPECT_EQ(CountLogged("L Load Start :Data/Scenario/start"), 1);
  // The bound is loose on purpose of the check: 200 frames have to give more than 50 jumps,
  // without fixing how many frames one jump takes.
  EXPECT_GT(CountLogged("L JumpAsync:start"), 50) << "one jump a frame, each in its own frame";
}

TEST_F(OrinMainEngineTest, BackOnePageAndBackToTop) {
  struct Case {
    const char* name;
    int tapsBefore;    // texts sent on before the back request
    bool top;          // back to top instead of one page
    bool wheel;        // the scroll wheel instead of the back button
    const char* shown; // the text shown after the request
    int page;
  };
  const char* three = "BG,room\nTEXT,,,,,,p0\nTEXT,,,,,,p1\nBG,street\nTEXT,,,,,,p2\n";
  // Two taps lead from p0 to p2, and one page back is p1. A third tap sends p2 on and ends the
  // script, yet going back still gives p1, because the end counts as belonging to the last page.
  // On p0 there is no earlier page, so it stays.
  for (const Case& c : {Case{"third page", 2, false, false, "p1", 1}, Case{"wheel up", 2, false, true, "p1", 1},
                        Case{"after the last page", 3, false, false, "p1", 1}, Case{"top", 2, true, false, "p0", 0},
                        Case{"top after the last page", 3, true, false, "p0", 0},
                        Case{"first page has nothing before it", 0, false, false, "p0", 0}}) {
    SCOPED_TRACE(c.name);
    Restart();
    WriteScenario("start", three);
    StartData(kSetting);
    ASSERT_TRUE(ShowsText("p0"));
    for (int i = 0; i < c.tapsBefore; ++i) {
      TapBg();
      // A tap lasts one frame, so frames must pass between taps for each to send on its own text.
      Step(2);
    }
    if (c.top) {
      input().TapBackTop();
    } else if (c.wheel) {
      engine::Input::FeedWheel(1.0f);
    } else {
      input().TapBackLog();
    }
    Step(3);
    EXPECT_TRUE(ShowsText(c.shown));
    EXPECT_EQ(Page(), c.page);
    // Street is set just before p2. Going back to p1 or p0 must therefore bring room, width 2,
    // back.
    EXPECT_EQ(BgWidth(), c.page == 2 ? 3 : 2) << "the page's background is restored";
  }
}

TEST_F(OrinMainEngineTest, BackPageBeforeAnyScenarioDoesNothing) {
  engine().BackPage(2);
  Step(3);
  EXPECT_FALSE(engine().IsWaitLoading());
  EXPECT_EQ(engine().CurrentData(), nullptr);
}

TEST_F(OrinMainEngineTest, BackAtTheEndOfAOnePageFileDoesNothing) {
  WriteScenario("start", "TEXT,,,,,,only\n");
  StartData();
  ASSERT_TRUE(ShowsText("only"));
  TapBg();
  Step(2);
  // Sending on the last text moves the page count past the end, here from 0 to 1, although the
  // file has only page 0.
  EXPECT_EQ(Page(), 1);
  input().TapBackLog();
  Step(3);
  // The end counts as the last page, and page 0 has none before it, so no jump is made and the
  // text already sent on does not wait again.
  EXPECT_EQ(CountLogged("L JumpPageAsync"), 0);
  EXPECT_FALSE(window().IsWait());
}

TEST_F(OrinMainEngineTest, GoingBackRestoresTheBackgroundOfTwoPagesEarlier) {
  // Only p0 and p2 set a background of their own. Going back to p1 therefore cannot rely on that
  // page's commands: room has to be found among those of page 0.
  WriteScenario("start", "BG,room\nTEXT,,,,,,p0\nTEXT,,,,,,p1\nBG,street\nTEXT,,,,,,p2\nTEXT,,,,,,p3\n");
  StartData();
  ASSERT_TRUE(ShowsText("p0"));
  for (int i = 0; i < 3; ++i) {
    TapBg();
    Step(2);
  }
  ASSERT_TRUE(ShowsText("p3"));
  input().TapBackLog();
  Step(3);
  ASSERT_TRUE(ShowsText("p2"));
  EXPECT_EQ(BgWidth(), 3);
  input().TapBackLog();
  Step(3);
  ASSERT_TRUE(ShowsText("p1"));
  EXPECT_EQ(BgWidth(), 2) << "the background set two pages before p1 comes back";
}

TEST_F(OrinMainEngineTest, EventModeKeepsPortraitsUntilTheNextBackground) {
  // BG_EVENT turns event mode on and BG turns it off. The last line names Ben without any look, so
  // his portrait of width 7 can only come from the look given in the line spoken over the event
  // picture.
  WriteScenario("start",
                ",Ann,smile,school,summer,,a1\nBG_EVENT,sunset\n,Ben,normal,casual,plain,,b1\nBG,room\n,Ben,,,,,b2\n");
  StartData(kSetting);
  ASSERT_TRUE(ShowsText("a1"));
  EXPECT_EQ(PortraitWidth(), 5);
  TapBg();
  ASSERT_TRUE(ShowsText("b1"));
  OrinCharacterManager& characters = *engine().characterManager;
  EXPECT_TRUE(characters.IsEventMode());
  EXPECT_EQ(BgWidth(), 4);
  EXPECT_EQ(characters.GetCurrent()->Name(), "Ben");
  EXPECT_EQ(characters.GetCurrent()->CurrentFace(), "normal") << "the look is stored";
  EXPECT_EQ(PortraitWidth(), 0) << "no new portrait over the event picture";
  EXPECT_EQ(characters.CharacterTbl().at("Ann")->Texture().Current(), nullptr) << "Ann's portrait fades out";
  EXPECT_EQ(window().NameText(), "Ben");
  TapBg();
  ASSERT_TRUE(ShowsText("b2"));
  EXPECT_FALSE(characters.IsEventMode());
  EXPECT_EQ(PortraitWidth(), 7);
}

TEST_F(OrinMainEngineTest, ThreeWayChoiceJumpsToTheSecondLabel) {
  // The script has no line that opens the choice. Parsing adds a SELECTION_START after the run of
  // SELECTION lines, and that is the command playback waits on.
  WriteScenario("start", "SELECTION,a,,,,,Go A\nSELECTION,b,,,,,Go B\nSELECTION,c,,,,,Go C\n");
  WriteScenario("b", "TEXT,,,,,,In B.\n");
  StartData();
  OrinSelectionManager& choice = *engine().selectionManager;
  ASSERT_TRUE(harness->RunUntil([&] { return choice.IsStart(); }, 10));
  ASSERT_EQ(choice.GetSelections().size(), 3u);
  EXPECT_EQ(choice.GetSelections()[0].Text(), "Go A");
  EXPECT_EQ(choice.GetSelections()[2].JumpLabel(), "c");
  Step(20);
  EXPECT_TRUE(choice.IsStart()) << "playback waits for the choice";
  // The index counts from zero, so 1 picks "Go B" and its label b. No tap is needed to send
  // playback on.
  choice.Select(1);
  EXPECT_TRUE(ShowsText("In B."));
  EXPECT_TRUE(choice.GetSelections().empty());
  EXPECT_EQ(engine().CurrentData()->Label(), "b");
}

TEST_F(OrinMainEngineTest, GoingBackFromAChoiceOffersItOnceWhenReachedAgain) {
  WriteScenario("start", "TEXT,,,,,,before\nSELECTION,a,,,,,Go A\nSELECTION,b,,,,,Go B\n");
  StartData();
  ASSERT_TRUE(ShowsText("before"));
  TapBg();
  OrinSelectionManager& choice = *engine().selectionManager;
  ASSERT_TRUE(harness->RunUntil([&] { return choice.IsStart(); }, 10));
  input().TapBackLog();
  Step(3);
  ASSERT_TRUE(ShowsText("before"));
  EXPECT_FALSE(choice.IsStart());
  TapBg();
  ASSERT_TRUE(harness->RunUntil([&] { return choice.IsStart(); }, 10));
  // The two SELECTION lines have now run twice. If going back left the old options in the list,
  // there would be four.
  EXPECT_EQ(choice.GetSelections().size(), 2u);
}

TEST_F(OrinMainEngineTest, MissingFilesArePassedOverWithOneErrorLine) {
  // The table has no entry for Ben with the cloth "nothing", so the file name stays empty and the
  // path in the error ends in "/.png". The two missing pictures thus fail differently: one has a
  // path without a file, the other has no table entry.
  WriteScenario("start", "BG,absent\nSE,click\nTEXT,,,,,,after\n,Ben,normal,casual,nothing,,no portrait\n");
  StartData(kSetting);
  ASSERT_TRUE(ShowsText("after"));
  EXPECT_EQ(CountLogged("E LoadError BG absent : Data/Texture/BG/absent.png"), 1);
  EXPECT_EQ(BgWidth(), 0);
  // The effect stands after the missing background, so one play shows that the failure did not
  // stop the script.
  EXPECT_EQ(engine::AudioOutput::Plays().size(), 1u) << "playback went on with the effect";
  TapBg();
  ASSERT_TRUE(ShowsText("no portrait")) << "a character line still shows its text";
  EXPECT_EQ(window().NameText(), "Ben");
  EXPECT_EQ(CountLogged("E LoadError CHARACTER Ben : Data/Texture/Character/.png"), 1);
  EXPECT_FALSE(engine().IsWaitLoading());
}

TEST_F(OrinMainEngineTest, DataErrorsReachTheConsoleWithoutTheDebugFlag) {
  DebugBuildFlag release(false);
  WriteScenario("start", "BG,absent\nTEXT,,,,,,after\n");
  StartData();
  ASSERT_TRUE(ShowsText("after"));
  EXPECT_EQ(CountLogged("E LoadError BG absent : Data/Texture/BG/absent.png"), 1);
  // Lines marked E are errors and must appear whatever the flag says; those marked L belong to the
  // debug log and depend on it.
  EXPECT_EQ(CountLogged("L "), 0) << "the debug log stays silent";
}

TEST_F(OrinMainEngineTest, RefusedNamesArePassedOver) {
  WriteAsset("secret.png", "not inside Data");
  WriteScenario("start", "BG,../../secret\nJUMP,../escape\nTEXT,,,,,,still here\n");
  StartData();
  ASSERT_TRUE(ShowsText("still here"));
  // A refused name has no path to report, so the line ends in "refused" where a missing file would
  // show its path.
  EXPECT_EQ(CountLogged("E LoadError BG ../../secret : refused"), 1);
  EXPECT_EQ(CountLogged("E LoadError scenario ../escape : refused"), 1);
  // A refused jump leaves the playing scenario in place, and the command after it runs next.
  EXPECT_EQ(engine().CurrentData()->Label(), "start");
}

TEST_F(OrinMainEngineTest, SettingFileOrScenarioThatFailsEndsTheWaitWithTheError) {
  // Loading can fail at three points: the setting file, the first scenario, and a scenario chosen
  // during play. Each must end the loading wait and leave its message in LastError(), or the
  // player would be left on a loading screen.
  engine().StartEngine("Data/Absent.csv");
  Step(3);
  EXPECT_FALSE(engine().IsWaitLoading());
  EXPECT_EQ(engine().LastError(), "LoadError setting file : Data/Absent.csv");
  EXPECT_TRUE(Logged("E LoadError setting file : Data/Absent.csv"));

  // A fresh engine makes sure that the message checked next is not the one from the failure above.
  Restart();
  StartData("StartScenario,nowhere\n");
  Step(3);
  EXPECT_FALSE(engine().IsWaitLoading());
  EXPECT_EQ(engine().LastError(), "LoadError scenario nowhere : Data/Scenario/nowhere.csv");

  Restart();
  WriteScenario("start", "TEXT,,,,,,t\nSELECTION,gone,,,,,Go\n");
  StartData();
  ASSERT_TRUE(ShowsText("t"));
  TapBg();
  ASSERT_TRUE(harness->RunUntil([&] { return engine().selectionManager->IsStart(); }, 10));
  engine().selectionManager->Select(0);
  Step(3);
  EXPECT_FALSE(engine().IsWaitLoading());
  EXPECT_EQ(engine().LastError(), "LoadError scenario gone : Data/Scenario/gone.csv");
}

TEST_F(OrinMainEngineTest, SaveWritesTheQuickRecordOfTheCurrentCommand) {
  engine().Save();
  EXPECT_FALSE(engine::Prefs::HasKey("quick:CURRENT_FILE")) << "nothing to save before a scenario";
  std::string lines;
  // Twelve effects take the indices 0 to 11, which puts the first text at 12. The saved number is
  // thus the index of the command, not of the page, which would be 0.
  for (int i = 0; i < 12; ++i) lines += "SE,click\n";
  WriteScenario("start", lines + "TEXT,,,,,,twelve\nTEXT,,,,,,thirteen\n");
  StartData();
  ASSERT_TRUE(ShowsText("twelve"));
  engine().Save();
  EXPECT_EQ(engine::Prefs::GetString("quick:CURRENT_FILE"), "start");
  EXPECT_EQ(engine::Prefs::GetInt("quick:CURRENT_INDEX"), 12);
  TapBg();
  ASSERT_TRUE(ShowsText("thirteen"));
  // Save() and QuickSave() write the same keys, so the index 12 stored above is replaced by 13.
  engine().QuickSave();
  EXPECT_EQ(engine::Prefs::GetInt("quick:CURRENT_INDEX"), 13);
  EXPECT_EQ(OrinSaveManager::GetCurrentSaveData().Key(OrinSaveData::TAG::CURRENT_INDEX), "quick:CURRENT_INDEX");
  engine().Load();
  engine().QuickLoad();
  Step(3);
  EXPECT_EQ(window().Text(), "thirteen");
  EXPECT_EQ(engine().CurrentData()->CurrentIndex(), 13);
}

TEST_F(OrinMainEngineTest, CtrlHeldSkipsEveryMessageAfterOneFrame) {
  WriteScenario("start", "TEXT,,,,,,a\nTEXT,,,,,,b\nTEXT,,,,,,c\nTEXT,,,,,,d\n");
  StartData();
  ASSERT_TRUE(ShowsText("a"));
  // The key is reported down once and never released, so it counts as held through the frames
  // below.
  engine::Input::FeedKey(engine::KeyCode::RightControl, true);
  std::vector<std::string> shown;
  for (int i = 0; i < 12; ++i) {
    Step();
    // Only changes of text are noted. The number of frames per message is left open, but a message
    // skipped without being shown would be absent from the list.
    if (shown.empty() || shown.back() != window().Text()) shown.push_back(window().Text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(OrinMainEngineTest, TapFlagsLastOneFrame) {
  input().TapBg();
  input().TapBackLog();
  input().TapBackTop();
  // Taps can be read at once, before any frame has run, and the next Step() clears them.
  EXPECT_TRUE(input().IsInput());
  EXPECT_TRUE(input().IsInputBackPage());
  EXPECT_TRUE(input().IsInputBackTop());
  Step();
  EXPECT_FALSE(input().IsInput());
  EXPECT_FALSE(input().IsInputBackPage());
  EXPECT_FALSE(input().IsInputBackTop());
  // The wheel goes in through the engine's input rather than a tap method, so it is read after a
  // Step().
  engine::Input::FeedWheel(-1.0f);
  Step();
  EXPECT_TRUE(input().IsInputSendMessage()) << "wheel down sends on (read during the frame it turned)";
}

TEST_F(OrinMainEngineTest, SameEffectTwiceInARowPlaysOnce) {
  // The first two clicks stand side by side and give one play. The third comes after a text and is
  // heard again, which makes two.
  WriteScenario("start", "SE,click\nSE,click\nTEXT,,,,,,t\nSE,click\nTEXT,,,,,,u\n");
  StartData();
  ASSERT_TRUE(ShowsText("t"));
  EXPECT_EQ(engine::AudioOutput::Plays().size(), 1u);
  TapBg();
  ASSERT_TRUE(ShowsText("u"));
  EXPECT_EQ(engine::AudioOutput::Plays().size(), 2u);
}

}  // namespace
