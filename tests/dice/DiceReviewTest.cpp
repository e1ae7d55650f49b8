// The review and tracking requests over a run of starts on one data folder, on the real
// table scene with its screen, the first-run tutorial already played.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/TableScene.h"
#include "app/TableUi.h"
#include "dice/DiceMain.h"
#include "dice/ui/OrinUiDialog3Button.h"
#include "dice/ui/OrinUiFilter.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/device/Input.h"
#include "engine/device/UrlOpener.h"
#include "engine/host/FrameLoop.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Localization.h"
#include "engine/ui/WidgetCamera.h"
#include "persistence/OrinSave.h"
#include "shell/OrinText.h"
#include "shell/WrapperAppTrackingTransparency.h"

namespace {

using KEY_BOOL = OrinSave::KEY_BOOL;

// Each test gets its own data folder, while the scene is rebuilt on each Start. What one start
// hands to the next therefore goes through the saved values, as with a real restart.
class DiceReviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so it needs a writable buffer, and `pattern`
    // holds the real path afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "dice-review-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dataDir = pattern;
    // Closed before the path changes, so that values opened under an earlier folder are not
    // carried into this one.
    engine::Prefs::Close();
    engine::Application::SetPersistentDataPath(dataDir);
    engine::Localization::EnsureLoaded();
    // The language is fixed because the button texts are compared in English.
    engine::Localization::SetLanguage("English");
  }
  void TearDown() override {
    // The scene goes first and the prefs are closed next, so neither is still using the folder
    // when it is deleted.
    scene.reset();
    engine::Prefs::Close();
    std::filesystem::remove_all(dataDir);
  }

  // One start of the app on the folder, run for a few frames.
  void Start() {
    // The old scene is dropped before the prefs close and the new one is built, so two runs never
    // overlap. Input and touch state are reached through static calls and have to be reset by
    // hand.
    scene.reset();
    engine::Prefs::Close();
    engine::Input::Reset();
    engine::WidgetCamera::ResetTouch();
    scene = std::make_unique<engine::Scene>(5);
    scene->MakeCurrent();
    table = BuildTableScene(*scene);
    // Written before the first frame is stepped, so this start already counts as one with the
    // tutorial behind it.
    save()->WriteBool(KEY_BOOL::END_TUTORIAL, true);
    auto* camera = scene->CreateGameObject("TableCamera").AddComponent<engine::Camera>();
    ui = BuildTableUi(*scene, table, *camera);
    for (int frame = 0; frame < 3; ++frame) engine::FrameLoop::Step(*scene, 1.0f / 60.0f);
  }
  OrinSave* save() const { return OrinSave::GetInstance(); }
  int bootCount() const { return save()->ReadInt(OrinSave::KEY_INT::BOOT_COUNT, 0); }
  // The table is rebuilt on each start, so this counts the requests of the current start and not a
  // running total.
  int trackingRequests() const { return table.main->appTrackingTransparency->requestCount(); }
  bool reviewShown() const { return ui.dialogs.dialog3Button->IsOpen(); }

  std::filesystem::path dataDir;
  std::unique_ptr<engine::Scene> scene;
  TableSceneParts table;
  TableUiParts ui;
};

TEST_F(DiceReviewTest, EveryFifthCountedStartAsksForAReviewAndTheOthersAfterTheFirstAskForTracking) {
  struct Run {
    int start;
    bool review;
    int tracking;
  };
  // Starts 5 and 10 ask for a review and make no tracking request; start 1 does neither; the other
  // listed starts make one tracking request.
  for (const Run& run : {Run{1, false, 0}, Run{2, false, 1}, Run{3, false, 1}, Run{4, false, 1}, Run{5, true, 0},
                         Run{6, false, 1}, Run{9, false, 1}, Run{10, true, 0}}) {
    // Starts the app until the saved count reaches the wanted number, so the starts left out of
    // the table still happen: going from 6 to 9 takes three.
    do {
      // `scene` is tested first because `ui` has no dialog before the first start.
      if (scene && reviewShown()) ui.dialogs.dialog3Button->OnTapButton3();
      Start();
    } while (bootCount() < run.start);
    EXPECT_EQ(bootCount(), run.start) << "start " << run.start;
    EXPECT_EQ(reviewShown(), run.review) << "start " << run.start;
    EXPECT_EQ(table.main->isReview, run.review) << "start " << run.start;
    EXPECT_EQ(trackingRequests(), run.tracking) << "start " << run.start;
    if (run.review) {
      EXPECT_TRUE(ui.dialogs.filter->IsDimmed());
      EXPECT_EQ(ui.dialogs.dialog3Button->ButtonTexts(),
                (std::vector<std::string>{"Don't ask again", "Write a review", "Cancel"}));
      // Cancel: the question comes back five counted starts later.
      ui.dialogs.dialog3Button->OnTapButton3();
      EXPECT_FALSE(table.main->isReview);
      EXPECT_FALSE(save()->ReadBool(KEY_BOOL::END_REVIEW_Ver2, false));
    }
  }
}

TEST_F(DiceReviewTest, AnAnsweredQuestionStopsTheCountAndLeavesOneTrackingRequestAStart) {
  for (const char* answer : {"OnReviewOK", "OnReviewIgnore"}) {
    // On the first pass this start provides the scene that save() works on. On the second,
    // DeleteAll clears the answer left by the first, and a count of 4 makes the next start the
    // fifth.
    Start();
    save()->DeleteAll();
    save()->WriteInt(OrinSave::KEY_INT::BOOT_COUNT, 4);
    Start();
    ASSERT_TRUE(reviewShown()) << answer;
    engine::UrlOpener::Reset();
    table.main->gameObject().SendMessage(answer);
    // Both answers end the question for good, but only OK opens a link.
    bool ok = std::string(answer) == "OnReviewOK";
    ASSERT_EQ(engine::UrlOpener::requests().size(), ok ? 1u : 0u) << answer;
    if (ok) {
      EXPECT_EQ(engine::UrlOpener::requests()[0].url, OrinText::GetMarketURL()) << "the store page";
    }
    EXPECT_FALSE(table.main->isReview) << answer;
    EXPECT_TRUE(save()->ReadBool(KEY_BOOL::END_REVIEW_Ver2, false)) << answer;
    // Five more starts would bring a running count from 5 to 10, where the question would come up
    // again, so a count that had not stopped would be noticed.
    for (int later = 0; later < 5; ++later) {
      Start();
      EXPECT_FALSE(reviewShown()) << answer;
      EXPECT_EQ(trackingRequests(), 1) << answer;
      EXPECT_EQ(bootCount(), 5) << answer << ": the count stops";
    }
  }
}

TEST_F(DiceReviewTest, TheQuestionIsAskedOncePerRunHoweverOftenTheMainScreenComesBack) {
  Start();
  save()->WriteInt(OrinSave::KEY_INT::BOOT_COUNT, 4);
  Start();
  ASSERT_TRUE(reviewShown());
  table.main->OnReviewCancel();
  // The cancel went straight to the main object and not through a button, so the dialog is closed
  // here by hand.
  ui.dialogs.dialog3Button->EffectClose();
  table.main->CloseMainUI(true);
  // Comes back to the main screen within the same start: the count stays at 5 and the question is
  // not repeated.
  table.main->OpenMainUI();
  EXPECT_FALSE(reviewShown());
  EXPECT_EQ(bootCount(), 5);
}

}  // namespace
