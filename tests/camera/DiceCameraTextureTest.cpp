// The camera sensor: start-up with and without permission, sampling, the change share
// with its strict 16 levels, the permission request and restart, and a camera that is
// slow to start.
#include "CameraFixture.h"

#include "engine/device/WebCamTexture.h"

namespace {

using engine::Color32;

// A test queues pictures with Show, and the sensor takes them one per read, so the order of the
// Show calls decides what each later CheckReady compares.
class DiceCameraTextureTest : public CameraFixture {
 protected:
  // A started, usable, playing sensor.
  void StartPlaying() {
    // The grant has to come before the sensor is added: a start-up that finds no permission still
    // ends as initialised, but unsupported and with no stream opened.
    Grant();
    AddSensor();
    Step();
    ASSERT_TRUE(camera->EnableUseCamera());
    camera->SetEnableCamera(true);
  }
  // Appends to the queue that RecordedStream::ReadFrame empties from the front. With nothing
  // queued the read fails, so a test must queue one picture for each sample it expects.
  void Show(Color32 color, int width = 4, int height = 4) { recorded->pictures.push_back(RecordedCamera::Filled(width, height, color)); }
};

TEST_F(DiceCameraTextureTest, WithoutPermissionItIsInitialisedButNeverReady) {
  AddSensor();
  Step();
  EXPECT_TRUE(camera->IsInit());
  EXPECT_FALSE(camera->Permitted());
  EXPECT_FALSE(camera->Supported());
  EXPECT_TRUE(Logged("Camera is not Permitted"));
  EXPECT_EQ(recorded->opened, 0);
  camera->SetEnableCamera(true);
  // A picture is waiting in every round, so the false answer comes from the missing permission and
  // not from an empty queue.
  for (int frame = 0; frame < 5; ++frame) {
    Show({200, 200, 200, 255});
    EXPECT_FALSE(camera->CheckReady());
    Step();
  }
}

TEST_F(DiceCameraTextureTest, TheFirstSampleAfterPlayOnlySetsTheReference) {
  StartPlaying();
  EXPECT_TRUE(Logged("SupportWebCam"));
  Show({100, 100, 100, 255});
  Show({100, 100, 100, 255});
  // The first of the two pictures becomes the reference, with nothing to compare it to yet. The
  // second is compared with it, which is why the same call then answers true.
  EXPECT_FALSE(camera->CheckReady());
  EXPECT_TRUE(camera->CheckReady());
  EXPECT_FLOAT_EQ(camera->GetLastDiffPer(), 0.0f) << "two identical samples";

  camera->Play();  // playing again forgets the reference
  Show({100, 100, 100, 255});
  EXPECT_FALSE(camera->CheckReady());
  // 8 x 4 makes 32 pixels against the 16 of the reference, so the two cannot be compared pixel by
  // pixel.
  Show({100, 100, 100, 255}, 8, 4);
  EXPECT_FALSE(camera->CheckReady()) << "a picture of another size becomes the new reference";
}

TEST_F(DiceCameraTextureTest, APixelCountsAsChangedAboveSixteenLevelsOfItsBrightestChannel) {
  struct Case {
    Color32 before;
    Color32 after;
    float share;
  };
  // A pixel's brightness is the largest of its red, green and blue. Going from 100 to 116 is a
  // step of 16 and does not count, 100 to 117 is 17 and does; {10, 200, 10} and {200, 10, 10} both
  // have brightness 200. Each picture has a single colour, so the share can only be 0 or 1.
  const Case cases[] = {
      {{100, 100, 100, 255}, {116, 116, 116, 255}, 0.0f},  // exactly 16 levels
      {{100, 100, 100, 255}, {117, 117, 117, 255}, 1.0f},  // 17 levels
      {{100, 100, 100, 255}, {83, 83, 83, 255}, 1.0f},     // 17 darker
      {{10, 200, 10, 255}, {200, 10, 10, 255}, 0.0f},      // another channel, same brightness
      {{100, 100, 100, 0}, {100, 100, 100, 255}, 0.0f},    // alpha is not brightness
      {{0, 0, 120, 255}, {0, 0, 137, 255}, 1.0f},          // blue alone
  };
  StartPlaying();
  for (const Case& c : cases) {
    // Drops the reference left by the previous case. Without this the new "before" picture would
    // be compared with the old "after" one, and the first CheckReady would not answer false.
    camera->Clear();
    Show(c.before);
    Show(c.after);
    ASSERT_FALSE(camera->CheckReady());
    ASSERT_TRUE(camera->CheckReady());
    EXPECT_FLOAT_EQ(camera->GetLastDiffPer(), c.share) << int(c.before.r) << "," << int(c.before.g) << "," << int(c.before.b)
                                                      << " -> " << int(c.after.r) << "," << int(c.after.g) << "," << int(c.after.b);
  }
}

TEST_F(DiceCameraTextureTest, TheShareCountsChangedPixelsAndLastCheckMovesTheReference) {
  StartPlaying();
  RecordedCamera::Picture dark = RecordedCamera::Filled(4, 4, {40, 40, 40, 255});
  RecordedCamera::Picture quarter = dark;
  // Four of the 16 pixels go from 40 to 200, which gives the share 4 / 16 = 0.25.
  for (int i = 0; i < 4; ++i) quarter.pixels[static_cast<std::size_t>(i)] = {200, 200, 200, 255};
  recorded->pictures = {dark, quarter, quarter};
  camera->CheckReady();
  ASSERT_TRUE(camera->CheckReady());
  EXPECT_FLOAT_EQ(camera->GetLastDiffPer(), 0.25f);
  // The last sample becomes the reference here. If the dark picture stayed the reference, the
  // second quarter picture would give 0.25 again instead of 0.
  camera->LastCheck();
  ASSERT_TRUE(camera->CheckReady());
  EXPECT_FLOAT_EQ(camera->GetLastDiffPer(), 0.0f);
}

TEST_F(DiceCameraTextureTest, StoppedOrUnwantedItSamplesNothing) {
  StartPlaying();
  camera->SetEnableCamera(false);
  EXPECT_TRUE(camera->IsStop());
  EXPECT_FALSE(camera->cameraTexture()->isPlaying());
  Show({100, 100, 100, 255});
  EXPECT_FALSE(camera->CheckReady());
  // A read would have taken the picture off the queue, so its presence shows that the stream was
  // not asked at all.
  EXPECT_EQ(recorded->pictures.size(), 1u) << "a stopped picture is not read";
}

TEST_F(DiceCameraTextureTest, ACameraThatFailsToStartIsReleasedBeforeTheNextTry) {
  Grant();
  // Three refusals keep the start-up running past the first frame, so the test can look at it
  // between two tries.
  recorded->startsToRefuse = 3;
  AddSensor();
  Step();
  EXPECT_FALSE(camera->IsInit());
  EXPECT_TRUE(camera->IsInitializing());
  for (int frame = 0; frame < 3; ++frame) {
    // The count rises when a RecordedStream is built and falls when it is destroyed. A refused
    // stream still held while the next one is opened would show as 2.
    EXPECT_LE(recorded->open, 1) << "never two streams at once";
    Step();
  }
  EXPECT_TRUE(camera->IsInit());
  EXPECT_TRUE(camera->Supported());
  // Three refused streams and the one that started.
  EXPECT_EQ(recorded->opened, 4);
  EXPECT_EQ(recorded->open, 1) << "only the playing one is kept";
}

// A start-up asked for while one runs logs the error once and runs as well; asked for
// after the first has finished (a restart after a grant) it logs nothing.
class SecondStartUpTest : public CameraFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(SecondStartUpTest, IsLoggedOnceWhileOneRunsAndBothFinish) {
  bool whileRunning = GetParam();
  Grant();
  // With three refusals the first start-up is still trying after one frame; with none it has ended
  // by then. The assertion after the Step makes sure the wanted situation was reached.
  recorded->startsToRefuse = whileRunning ? 3 : 0;
  AddSensor();
  Step();
  ASSERT_EQ(camera->IsInitializing(), whileRunning);
  camera->StartInit();
  for (int frame = 0; frame < 6; ++frame) Step();
  std::vector<std::string> expected;
  if (whileRunning) expected.emplace_back("初期化が多重に呼ばれています");
  // The whole list is compared, so a repeated error or a different one fails the test too.
  EXPECT_EQ(errors, expected);
  EXPECT_EQ(std::count(log.begin(), log.end(), "CoInit"), 2) << "the second start-up runs too";
  EXPECT_TRUE(camera->IsInit());
  EXPECT_FALSE(camera->IsInitializing());
  EXPECT_TRUE(camera->Supported());
  EXPECT_EQ(recorded->open, 1) << "one stream kept";
}

INSTANTIATE_TEST_SUITE_P(Camera, SecondStartUpTest, ::testing::Bool(),
                         [](const auto& when) { return when.param ? "WhileTheFirstRuns" : "AfterTheFirstEnded"; });

TEST_F(DiceCameraTextureTest, NoCameraIsInitialisedUnsupported) {
  Grant();
  // The list is emptied before the sensor exists, so its start-up finds permission but no device.
  // Permitted stays true here, which tells this case from a missing permission.
  recorded->devices.clear();
  AddSensor();
  Step();
  EXPECT_TRUE(camera->IsInit());
  EXPECT_TRUE(camera->Permitted());
  EXPECT_FALSE(camera->Supported());
  EXPECT_TRUE(Logged("NotSupportWebCam"));
}

TEST_F(DiceCameraTextureTest, RequestAndRestartOnAUsableCameraCallsNoCompletion) {
  StartPlaying();
  int completed = 0;
  camera->CameraPermissionRequestAndRestart([&] { ++completed; });
  for (int frame = 0; frame < 5; ++frame) Step();
  // The completion belongs to a restart after a grant. A caller whose camera is already usable
  // must not wait for it.
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(engine::Permission::prompted());
}

TEST_F(DiceCameraTextureTest, AGrantRestartsTheCameraAndThenCompletes) {
  AddSensor();
  Step();
  ASSERT_FALSE(camera->Permitted());
  int completed = 0;
  camera->CameraPermissionRequestAndRestart([&] { ++completed; });
  EXPECT_EQ(engine::Permission::prompted(), engine::Permission::Camera);
  Step();
  engine::Permission::AnswerPrompt(engine::Permission::Answer::Allow);
  // The answer is acted on in later frames, not inside AnswerPrompt, so the frames have to run
  // before the completion and the restarted camera can be checked.
  for (int frame = 0; frame < 4; ++frame) Step();
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(camera->EnableUseCamera());
  EXPECT_TRUE(Logged("Permission Success and ReStartCamera"));
}

TEST_F(DiceCameraTextureTest, ARefusalLogsAndCompletesNothing) {
  AddSensor();
  Step();
  int completed = 0;
  camera->CameraPermissionRequestAndRestart([&] { ++completed; });
  engine::Permission::AnswerPrompt(engine::Permission::Answer::Deny);
  // The same number of frames as after a grant, so a completion that came late would still be
  // caught.
  for (int frame = 0; frame < 4; ++frame) Step();
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(camera->Permitted());
  EXPECT_TRUE(Logged("Failed Permission Request"));
}

}  // namespace
