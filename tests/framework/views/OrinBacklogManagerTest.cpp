/*
 * Checks the backlog's limit of one hundred entries, what an entry keeps, what selecting one logs,
 * and how opening and closing behave over frames. The component lives in a real scene driven by a
 * headless host, and console text is gathered in `log` without its level.
 */
#include "framework/views/OrinBacklogManager.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/host/HeadlessHost.h"

namespace {

class OrinBacklogManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::Application::SetDebugBuild(true);
    engine::Console::SetSink([this](engine::LogLevel, std::string_view text) { log.emplace_back(text); });
  }
  // The sink captures `this` and must not outlive the fixture.
  void TearDown() override { engine::Console::SetSink({}); }

  // Declared first because the host and the backlog below are both built from it.
  engine::Scene scene;
  engine::HeadlessHost host{scene, 0.1f};
  OrinBacklogManager& backlog = *scene.CreateGameObject("Backlog").AddComponent<OrinBacklogManager>();
  std::vector<std::string> log;
};

TEST_F(OrinBacklogManagerTest, KeepsTheNewestHundred) {
  struct Case {
    int added;
    int first;
  };
  // The oldest entries go first: after 101 additions entry 1 is gone, and after 150 entries 51 to
  // 150 remain.
  for (const Case& c : {Case{100, 1}, Case{101, 2}, Case{150, 51}}) {
    // A new component for each case, so that no entries are left over from the case before.
    OrinBacklogManager& fresh = *scene.CreateGameObject("Fresh").AddComponent<OrinBacklogManager>();
    for (int i = 1; i <= c.added; ++i) fresh.Add(std::to_string(i), i % 2 ? "Ann" : "");
    ASSERT_EQ(fresh.GetBacklogs().size(), 100u);
    EXPECT_EQ(fresh.GetBacklogs().front().Text(), std::to_string(c.first));
    EXPECT_EQ(fresh.GetBacklogs().back().Text(), std::to_string(c.added));
  }
}

TEST_F(OrinBacklogManagerTest, EntriesKeepTheirSpeakerAndSelectingOnlyLogs) {
  backlog.Add("｜明日《あした》", "");
  backlog.Add("line", "Ann");
  backlog.Add("third", "Ben");
  EXPECT_EQ(backlog.GetBacklogs()[0].Text(), "｜明日《あした》") << "kept as written";
  EXPECT_EQ(backlog.GetBacklogs()[0].CharacterName(), "");
  EXPECT_EQ(backlog.GetBacklogs()[1].CharacterName(), "Ann");
  // Adding writes one line per entry, so index 1 belongs to the second call.
  EXPECT_EQ(log[1], "AddBacklog line");
  backlog.Select(2);
  EXPECT_EQ(log.back(), "工事中 :バックログの再生 third");
  // Indexes start at 0 and three entries exist, so 7 is out of range and the last log line stays
  // that of entry 2.
  backlog.Select(7);
  EXPECT_EQ(log.back(), "工事中 :バックログの再生 third") << "no entry, no line";
}

TEST_F(OrinBacklogManagerTest, OpenHoldsUntilClose) {
  backlog.Open();
  EXPECT_TRUE(backlog.IsOpen());
  host.RunFrames(5);
  EXPECT_TRUE(backlog.IsOpen());
  backlog.Close();
  // Closing is checked after one more frame, by which time no task may be left running in the
  // scene.
  host.Step();
  EXPECT_FALSE(backlog.IsOpen());
  EXPECT_EQ(scene.tasks().activeCount(), 0u);
}

}  // namespace
