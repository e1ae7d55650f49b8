/*
 * Checks that log calls reach the console and a kept list of lines in a debug build and neither in
 * a release build, and that the frame meter measures correctly. Debug writes through the console,
 * whose sink the fixture records, while DebugPrint holds the list and is also the component that
 * counts frames. The meter is tested by feeding CountFrame chosen times and by running a headless
 * host.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SingleInstance.h"
#include "engine/host/HeadlessHost.h"
#include "shell/Debug.h"
#include "shell/DebugPrint.h"

namespace {

// The sink and the debug flag are process-wide, so TearDown puts both back for the tests that
// follow.
class DebugTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Console::SetSink([this](engine::LogLevel, std::string_view text) { console.emplace_back(text); });
  }
  void TearDown() override {
    engine::Console::SetSink(nullptr);
    engine::Application::SetDebugBuild(true);
  }
  std::vector<std::string> console;
};

TEST_F(DebugTest, ReleaseBuildWritesNothingAnywhere) {
  engine::Application::SetDebugBuild(false);
  // The list outlives single tests and may already hold lines, so the tests compare against its
  // earlier size.
  std::size_t before = DebugPrint::GetLogList().size();
  Debug::Log("quiet");
  Debug::LogWarning("quiet");
  Debug::LogError("quiet");
  EXPECT_FALSE(Debug::IsEnable());
  EXPECT_TRUE(console.empty());
  EXPECT_EQ(DebugPrint::GetLogList().size(), before);
}

TEST_F(DebugTest, DebugBuildWritesTheConsoleAndKeepsACopyOfEveryLevel) {
  engine::Application::SetDebugBuild(true);
  std::size_t before = DebugPrint::GetLogList().size();
  Debug::Log("a");
  Debug::LogWarning("b");
  Debug::LogError("c");
  EXPECT_EQ(console, (std::vector<std::string>{"a", "b", "c"}));
  const auto& lines = DebugPrint::GetLogList();
  ASSERT_EQ(lines.size(), before + 3);
  EXPECT_EQ(lines[before], "a");
  EXPECT_EQ(lines[before + 2], "c");
  EXPECT_NE(DebugPrint::GetLogString().find("a\nb\nc\n"), std::string::npos);
}

TEST_F(DebugTest, EngineReportsReachTheLogCopy) {
  engine::Application::SetDebugBuild(true);
  // Reports straight to the console, without Debug, to show that the copy is taken from console
  // output.
  engine::Console::Report(engine::LogLevel::Error, "シングルトンが多重起動されています");
  EXPECT_EQ(DebugPrint::GetLogList().back(), "シングルトンが多重起動されています");
}

TEST(DebugPrintTest, FrameRateUpdatesOncePerIntervalAndRestartsTheCount) {
  engine::Scene scene;
  DebugPrint* meter = DebugPrint::GetInstance();
  ASSERT_NE(meter, nullptr);
  EXPECT_EQ(meter->gameObject().name, "DebugPrint");
  EXPECT_EQ(DebugPrint::GetInstance(), meter);
  meter->oldTime = 10.0f;
  // With the call after the loop, 59 frames are counted by 10.99, which is 0.99 s after oldTime,
  // so no rate is set yet.
  for (int i = 0; i < 58; ++i) meter->CountFrame(10.5f);
  meter->CountFrame(10.99f);
  EXPECT_EQ(meter->frameRate, 0.0f);
  meter->CountFrame(11.02f);  // the 60th frame counted over 1.02 s
  EXPECT_NEAR(meter->frameRate, 60.0f / 1.02f, 0.01f);
  EXPECT_EQ(meter->frame, 0);
  EXPECT_FLOAT_EQ(meter->oldTime, 11.02f);

  meter->oldTime = 0.0f;
  // This call makes it the 59th frame: 59 / 1.02 = 57.84. Dividing by the measured time, not by a
  // flat second, gives the fraction.
  meter->frame = 58;
  meter->CountFrame(1.02f);
  EXPECT_NEAR(meter->frameRate, 57.8f, 0.05f);
}

// Nothing calls GetInstance in a debug run: the first line logged brings the meter in.
TEST_F(DebugTest, TheFirstLoggedLineStartsTheMeter) {
  engine::Application::SetDebugBuild(true);
  engine::Scene scene;
  ASSERT_EQ(scene.Find("DebugPrint"), nullptr);
  Debug::Log("first");
  engine::GameObject* holder = scene.Find("DebugPrint");
  ASSERT_NE(holder, nullptr);
  DebugPrint* meter = holder->GetComponent<DebugPrint>();
  engine::HeadlessHost host(scene, 1.0f / 60.0f);
  // 70 frames of 1/60 s are about 1.17 s, enough for one update of the rate.
  host.RunFrames(70);
  EXPECT_GT(meter->frameRate, 0.0f) << "the meter ran";
  // The running meter must add no lines of its own.
  EXPECT_EQ(DebugPrint::GetLogList().back(), "first");
}

TEST(DebugPrintTest, MeterRunsInTheFrameLoopAndReportsMemory) {
  engine::Scene scene;
  DebugPrint* meter = DebugPrint::GetInstance();
  engine::HeadlessHost host(scene, 1.0f / 60.0f);
  // About 2.17 s, so the rate is measured over more than one interval.
  host.RunFrames(130);
  EXPECT_NEAR(meter->frameRate, 60.0f, 0.5f);
  EXPECT_GT(meter->memSizeSystem, 0.0f);
  EXPECT_GT(meter->memSizeGC, 0.0f);
  std::string text = meter->GetDebugString();
  EXPECT_EQ(text.rfind("FPS:", 0), 0u);
  EXPECT_NE(text.find("\nMem:\nSystem "), std::string::npos);
  EXPECT_NE(text.find("\nUsedHeap "), std::string::npos);
  EXPECT_EQ(text.back(), '\n');
}

}  // namespace
