// The views that mirror the scenario's states: the backlog's list built once per opening,
// the busy indicator started and stopped once per loading period, and a fade view that
// draws the picture fading out over the new one at the fade's opacity.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/device/ActivityIndicator.h"
#include "engine/resources/Image.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/TableLayout.h"
#include "engine/ui/TextureWidget.h"
#include "framework/scenario/OrinEngineHarness.h"
#include "framework/scenario/OrinInput.h"
#include "framework/scenario/OrinMainEngine.h"
#include "framework/views/OrinBacklogManager.h"
#include "framework/views/OrinFadeTexture.h"
#include "framework/views/OrinVistaBacklog.h"
#include "framework/views/OrinVistaBacklogManager.h"
#include "framework/views/OrinVistaFadeTexture.h"
#include "framework/views/OrinVistaLoadingIcon.h"
#include "framework/views/OrinVistaSimpleButton.h"

namespace {

// Puts the label on the same object as the backlog component, so a test can read a row's text
// straight from the row object.
engine::Template BacklogItem() {
  engine::Template item;
  item.name = "Item";
  item.build = [](engine::Scene& scene) -> engine::GameObject& {
    engine::GameObject& object = scene.CreateGameObject("Item");
    object.AddComponent<OrinVistaSimpleButton>();
    object.AddComponent<OrinVistaBacklog>()->text = object.AddComponent<engine::LabelWidget>();
    return object;
  };
  return item;
}

std::vector<std::string> Items(const engine::TableLayout& table) {
  std::vector<std::string> items;
  for (const engine::Transform* child : table.transform().children()) {
    // A destroyed object can remain among the children until its removal is carried out, so those
    // already marked are left out; otherwise a closed list could still appear to hold rows.
    if (!child->gameObject().IsDestroying()) items.push_back(child->gameObject().name);
  }
  return items;
}

TEST(OrinVistaBacklogManagerTest, TheListIsBuiltOncePerOpening) {
  OrinEngineHarness harness;
  OrinBacklogManager& backlog = *harness.engine().backlogManager;
  engine::GameObject& object = harness.scene().CreateGameObject("BacklogView");
  auto* view = object.AddComponent<OrinVistaBacklogManager>();
  // The view is handed the engine's own backlog, so opening, closing and adding lines below act on
  // the state it mirrors, and each change shows after a frame has run.
  view->backlogManager = &backlog;
  view->table = harness.scene().CreateGameObject("Table", &object.transform()).AddComponent<engine::TableLayout>();
  view->itemTemplate = BacklogItem();
  for (const char* line : {"one", "two", "three"}) backlog.Add(line, "");

  backlog.Open();
  harness.Step();
  EXPECT_EQ(Items(*view->table), (std::vector<std::string>{"BacklogItem:1", "BacklogItem:2", "BacklogItem:3"}));
  // The address of the first row is kept so that a rebuilt list can be told from one left alone:
  // equal names and counts would not show the difference.
  const engine::GameObject* first = &view->table->transform().children().front()->gameObject();
  EXPECT_EQ(first->GetComponent<engine::LabelWidget>()->text(), "one");
  backlog.Add("four", "Ann");
  harness.Step(3);
  EXPECT_EQ(Items(*view->table).size(), 3u) << "a line added while open waits for the next opening";
  EXPECT_EQ(&view->table->transform().children().front()->gameObject(), first) << "not built again";

  backlog.Close();
  harness.Step(2);
  EXPECT_TRUE(Items(*view->table).empty());
  backlog.Open();
  harness.Step();
  // The new opening takes in the line added during the last one: three at first and one more make
  // four.
  EXPECT_EQ(Items(*view->table).size(), 4u);
}

// Counts the indicator's starts and the engine's loading periods, frame by frame.
struct LoadingCount {
  int periods = 0;
  int starts = 0;
  bool wasLoading = false;
  bool wasRunning = false;
  void Sample(const OrinMainEngine& engine) {
    bool loading = engine.IsWaitLoading(), running = engine::ActivityIndicator::isRunning();
    // Adds 1 on a change from false to true and 0 otherwise. Samples of false, true, true, false,
    // true count two periods, however long each one lasts.
    periods += loading && !wasLoading;
    starts += running && !wasRunning;
    wasLoading = loading;
    wasRunning = running;
  }
};

class OrinVistaLoadingIconTest : public ::testing::TestWithParam<const char*> {
 protected:
  // The indicator's state is static and outlives the scene, so a run that ends early could
  // otherwise leave it turning for the next test.
  void TearDown() override { engine::ActivityIndicator::Stop(); }
};

TEST_P(OrinVistaLoadingIconTest, TheIndicatorTurnsOncePerLoadingPeriod) {
  engine::ActivityIndicator::Stop();
  OrinEngineHarness harness;
  auto* icon = harness.scene().CreateGameObject("LoadingIcon").AddComponent<OrinVistaLoadingIcon>();
  icon->mainEngine = &harness.engine();
  EXPECT_EQ(engine::ActivityIndicator::style(), engine::ActivityIndicator::Style::Small);
  harness.engine().StartEngine(GetParam());
  LoadingCount count;
  for (int frame = 0; frame < 240; ++frame) {
    // Sampling comes before the step, so each pass sees what the previous frame left, and the
    // first pass sees the engine just after StartEngine.
    count.Sample(harness.engine());
    // Taps the background at frames 10, 30, 50 and so on up to 230, twelve taps in all, so the run
    // also covers what follows a tap.
    if (frame % 20 == 10) harness.engine().input->TapBg();
    harness.Step();
  }
  // One more frame and sample follow the loop, which samples before it steps and so would leave
  // its closing frames uncounted.
  harness.Step();
  count.Sample(harness.engine());
  // A setting file missing from the asset folder fails within its first frame: no period.
  if (std::string(GetParam()) == "Story/Setting.csv") {
    EXPECT_GE(count.periods, 1);
  }
  // Equal counts rule out both a missed start and a repeated one within a period; for the missing
  // file the check also holds at zero and zero.
  EXPECT_EQ(count.starts, count.periods);
  EXPECT_FALSE(engine::ActivityIndicator::isRunning()) << "stopped once the loading ended";
  EXPECT_FALSE(icon->isLoading);
}

INSTANTIATE_TEST_SUITE_P(Settings, OrinVistaLoadingIconTest,
                         ::testing::Values("Story/Setting.csv", "NoSuchStory/Setting.csv"),
                         [](const auto& param) { return std::string(param.index == 0 ? "TheStory" : "AMissingSettingFile"); });

TEST(OrinVistaFadeTextureTest, TheOldPictureIsDrawnOverTheNewAtTheFadesOpacity) {
  OrinEngineHarness harness;
  engine::GameObject& object = harness.scene().CreateGameObject("Fade");
  auto* view = object.AddComponent<OrinVistaFadeTexture>();
  view->current = harness.scene().CreateGameObject("Current", &object.transform()).AddComponent<engine::TextureWidget>();
  view->last = harness.scene().CreateGameObject("Last", &object.transform()).AddComponent<engine::TextureWidget>();
  // The two pictures differ in size, 4 by 2 and 8 by 6 with four bytes a pixel, so a widget's
  // width and height tell which one it shows.
  auto first = std::make_shared<engine::Image>(4, 2, std::vector<std::uint8_t>(4 * 2 * 4, 255));
  auto second = std::make_shared<engine::Image>(8, 6, std::vector<std::uint8_t>(8 * 6 * 4, 128));
  OrinFadeTexture fade;
  fade.SetTexture(first);
  fade.UpdateTime();
  // Twenty frames let the first picture's own appearance finish, leaving a single picture when the
  // view is first updated.
  harness.Step(20);
  fade.UpdateTime();
  view->UpdateTexture(fade);
  EXPECT_TRUE(view->current->gameObject().activeSelf());
  EXPECT_FALSE(view->last->gameObject().activeSelf()) << "nothing fades yet";
  EXPECT_EQ(view->current->width, 4.0f);

  fade.SetTexture(second);
  // Six frames at 60 per second make 0.1 s, half of the 0.2 s dissolve, so the old picture's
  // opacity is 1 - 0.1 / 0.2 = 0.5.
  for (int frame = 0; frame < 6; ++frame) {
    harness.Step();
    fade.UpdateTime();
  }
  view->UpdateTexture(fade);
  EXPECT_EQ(view->current->width, 8.0f) << "sized to the new picture";
  EXPECT_EQ(view->current->height, 6.0f);
  ASSERT_TRUE(view->last->gameObject().activeSelf());
  EXPECT_EQ(view->last->width, 4.0f);
  EXPECT_NEAR(view->last->color.a, 0.5f, 0.01f) << "0.1 s into the 0.2 s dissolve";
  EXPECT_GT(view->last->depth, view->current->depth) << "drawn over the new picture";
  // Eight more frames bring the total to 14, about 0.23 s, which is past the end of the dissolve.
  for (int frame = 0; frame < 8; ++frame) {
    harness.Step();
    fade.UpdateTime();
  }
  view->UpdateTexture(fade);
  EXPECT_FALSE(view->last->gameObject().activeSelf()) << "gone once the dissolve has ended";
}

}  // namespace
