// The table controller on the real table scene, headless at 60 frames per second: the
// first run, the roll button, the flick, the result and its refresh, and the main UI.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/DicePrefabs.h"
#include "app/TableScene.h"
#include "catalog/DiceData.h"
#include "catalog/DiceDataSet.h"
#include "catalog/DiceResourceDataSet.h"
#include "catalog/DiceResourceManager.h"
#include "dice/DiceArenaGuard.h"
#include "dice/DiceMain.h"
#include "dice/IDiceScreen.h"
#include "dice/DiceTouch.h"
#include "dice/Die.h"
#include "dice/IDiceLabel.h"
#include "dice/ResultView.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/device/Input.h"
#include "engine/gesture/TouchGestures.h"
#include "engine/host/FrameLoop.h"
#include "engine/physics/RayHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereGuard.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "menu/DiceMenu.h"
#include "persistence/OrinSave.h"
#include "tests/dice/SoundFixture.h"
#include "tests/engine/host/FixedSteps.h"

namespace {

using Data = DiceResourceData;
// One frame at 60 per second. It paces the sampling loops and is also the tolerance wherever an
// event can land up to a frame late.
constexpr float kDt = 1.0f / 60.0f;
// The first run puts two of these on the table, so two of them are the expected table and record
// in most of the tests below.
const Data kSixWithPips{Data::TYPE::d6, Data::MAT_TYPE::normal, Data::COLOR::white, Data::FONT_TYPE::dots};

// What the controller wrote to the total label.
struct Recorder : IDiceLabel {
  // Keeps only the last text, so a test reads what the label shows now and not how often it was
  // written.
  void SetText(const std::string& value) override { text = value; }
  std::string text;
};

using SE = DiceSoundManager::SE;

// Each test gets its own folder, preferences and table scene. The raw pointers below are not
// owned: they point into the scene and dangle once it is reset.
class DiceMainTest : public ::testing::Test {
 protected:
  // The preferences are closed before the data path changes, and the scene is built only after
  // that. This way the table comes up on an empty store and not on one a previous test left open.
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "dice-main-XXXXXX").string();
    // mkdtemp overwrites the six X in place, which is why the pattern is a mutable string and
    // holds the real folder name afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dataDir = pattern;
    engine::Prefs::Close();
    engine::Application::SetPersistentDataPath(dataDir);
    scene = std::make_unique<engine::Scene>(21);
    scene->MakeCurrent();
    parts = BuildTableScene(*scene);
    ASSERT_NE(parts.main, nullptr);
    main = parts.main;
    // No menu here: the effects are switched on as its stored sound option (on by default) would.
    ASSERT_NE(parts.sound, nullptr);
    parts.sound->SetEnableSub(true);
    main->logLabel = &recorder;
    engine::GameObject& view = scene->CreateGameObject("ResultView");
    resultView = view.AddComponent<ResultView>();
    resultView->root = &scene->CreateGameObject("Root", &view.transform());
    resultView->main = main;
    view.SetActive(false);
    main->resultView = resultView;
    // The list of plays is static and outlives a scene. Cleared here, it makes the first result of
    // each test RESULT_VIEW number 1.
    engine::AudioOutput::ClearPlays();
  }
  // The scene goes first, while the recorder and the store it may still use exist. The store is
  // closed next, and only then is its folder deleted.
  void TearDown() override {
    scene.reset();
    engine::Prefs::Close();
    std::filesystem::remove_all(dataDir);
  }

  void Step() { FixedSteps::Step(*scene); }
  void Run(float seconds) { FixedSteps::Run(*scene, seconds); }
  // The limit is in simulated seconds, so a slow machine does not turn a pass into a timeout.
  bool RunUntil(const std::function<bool()>& condition, float seconds) {
    return FixedSteps::RunUntil(*scene, condition, seconds);
  }
  // A menu with the shake trigger stored on and a threshold of twice gravity.
  void AddShakeMenu() {
    auto* menu = scene->CreateGameObject("DiceMenu").AddComponent<DiceMenu>();
    // With both bounds at 2.0 a threshold picked between them can only be 2.0. The tests shake
    // with 3 and rest with 1, one on each side.
    menu->minLvAccel = 2.0f;
    menu->maxLvAccel = 2.0f;
    main->menu = menu;
    OrinSave::GetInstance()->WriteBool(OrinSave::KEY_BOOL::ACCEL_ENABLE, true);
  }
  // The state alone is not enough: a set can still be under construction outside a roll, so the
  // adding flag has to be down as well.
  bool AtResult() { return main->state == DiceMain::STATE::DEFAULT && !main->isAddingDice; }
  void StartAndSettle() {
    // The sound count rules out the moment before the first throw, when no result has come yet. A
    // failed ASSERT in a helper leaves only the helper, so the test itself would go on.
    ASSERT_TRUE(RunUntil([&] { return AtResult() && PlayCount(SE::RESULT_VIEW) > 0; }, 20.0f));
  }
  // Built anew on each call, in table order. After a removal the indexes shift, so call it again
  // and do not keep an old list.
  std::vector<Die*> Dice() {
    std::vector<Die*> dice;
    for (const auto& data : main->CurrentDice().DiceList()) dice.push_back(data->GetDie());
    return dice;
  }

  std::filesystem::path dataDir;
  std::unique_ptr<engine::Scene> scene;
  TableSceneParts parts;
  DiceMain* main = nullptr;
  // The controller holds a plain pointer to this, so it has to outlive the scene; TearDown sees to
  // that.
  Recorder recorder;
  ResultView* resultView = nullptr;
};

// Dice arrive one per frame, so the first step leaves one die with the adding flag up and the
// second step leaves two.
TEST_F(DiceMainTest, FirstRunThrowsTwoSixSidedDiceOnePerFrameAndShowsTheirSum) {
  std::vector<std::string> log;
  engine::Application::SetDebugBuild(true);
  engine::Console::SetSink([&](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
  Step();
  EXPECT_EQ(main->CurrentDice().DiceList().size(), 1u);
  EXPECT_TRUE(main->isAddingDice);
  Step();
  EXPECT_EQ(main->CurrentDice().DiceList().size(), 2u);
  StartAndSettle();
  // The sink captured the local log by reference, so it is taken off before that vector goes out
  // of scope.
  engine::Console::SetSink({});

  int sum = 0;
  for (const auto& data : main->CurrentDice().DiceList()) {
    EXPECT_EQ(data->ResourceData(), kSixWithPips);
    EXPECT_GE(data->GetValue(), 1);
    EXPECT_LE(data->GetValue(), 6);
    sum += data->GetValue();
  }
  // The expected text is summed from the faces themselves, so for two dice it lies between 2 and
  // 12 and does not depend on the controller's own total.
  EXPECT_EQ(recorder.text, std::to_string(sum));
  ASSERT_EQ(main->GetLogList().size(), 1u);
  EXPECT_EQ(main->GetLogList()[0].Total(), sum);
  EXPECT_EQ(main->CurrentDice().Resource().Name(), "2D6");
  EXPECT_EQ(OrinSave::GetInstance()->ReadInt(OrinSave::KEY_INT::DICE_VERSION, 0), 2);
  // With nothing stored, the saved version reads as 1 while 2 is written. The double space and the
  // trailing space belong to the text, as the whole line is compared.
  EXPECT_NE(std::find(log.begin(), log.end(), "Current Save Version = 2  Saved Version 1 "), log.end());
  EXPECT_EQ(DiceResourceDataSet::Load(DiceDataSet::ID_CURRENT_DICE_LIST),
            (std::vector<Data>{kSixWithPips, kSixWithPips}));
}

TEST_F(DiceMainTest, HeldDiceHopAndSpinInPlaceAndTheRattleRepeats) {
  StartAndSettle();
  std::vector<Die*> dice = Dice();
  std::vector<engine::Vector3> before;
  for (Die* die : dice) before.push_back(die->transform().position());
  main->gameObject().SendMessage("OnPushRollBtn");
  ASSERT_EQ(main->state, DiceMain::STATE::ROLLING);
  EXPECT_FALSE(resultView->IsShown()) << "the result is hidden";
  std::vector<float> highest(dice.size(), 0.0f);
  // The hold ends at 0.95 s, between the fifth rattle at 0.81 s and a sixth that would come at
  // 1.01 s, so a frame more or less does not change the count.
  for (float t = 0; t < 0.95f; t += kDt) {
    Step();
    for (std::size_t i = 0; i < dice.size(); ++i) {
      engine::Vector3 now = dice[i]->transform().position();
      // The peak is kept because a hopping die may be back near the floor at the frame where the
      // loop ends.
      highest[i] = std::max(highest[i], now.y);
      EXPECT_NEAR(now.x, before[i].x, 0.01f) << "die " << i << " stays in place";
      EXPECT_NEAR(now.z, before[i].z, 0.01f) << "die " << i << " stays in place";
      EXPECT_FALSE(dice[i]->IsRoolEnd()) << "die " << i;
    }
  }
  for (std::size_t i = 0; i < dice.size(); ++i)
    EXPECT_GT(highest[i], before[i].y + 0.3f) << "die " << i << " leaves the floor";
  EXPECT_EQ(PlayCount(SE::DICE_ROLLING), 5) << "at 0.01, 0.21, 0.41, 0.61 and 0.81 s";
  main->gameObject().SendMessage("OnReleaseRollBtn");
  EXPECT_EQ(main->state, DiceMain::STATE::WAIT_ROLL_END);
  // Had the rattle gone on, 1.01, 1.21 and 1.41 s would fall in this half second and the count
  // would be 8.
  Run(0.5f);
  EXPECT_EQ(PlayCount(SE::DICE_ROLLING), 5) << "the rattle stops on release";
  ASSERT_TRUE(RunUntil([&] { return AtResult(); }, 20.0f));
  // The first of the two came from StartAndSettle; the same holds for the log entries.
  EXPECT_EQ(PlayCount(SE::RESULT_VIEW), 2);
  EXPECT_EQ(main->GetLogList().size(), 2u);
}

TEST_F(DiceMainTest, PressesAreRefusedWhenEmptyTooSoonOrWhileHeld) {
  StartAndSettle();
  main->gameObject().SendMessage("OnReleaseRollBtn");
  EXPECT_EQ(main->state, DiceMain::STATE::DEFAULT) << "a release outside a held roll does nothing";

  main->OnPushRollBtn();
  ASSERT_EQ(main->state, DiceMain::STATE::ROLLING);
  // An accepted press or release changes this time, so an unchanged value shows that a press was
  // refused even where the state would look the same.
  float pressed = main->lastTimeRoll;
  // Longer than the 0.1 s lock, so the refusal that follows comes from the roll being held and not
  // from its timing.
  Run(0.2f);
  main->OnPushRollBtn();
  EXPECT_EQ(main->lastTimeRoll, pressed) << "a press while held is refused";
  main->OnReleaseRollBtn();
  ASSERT_EQ(main->state, DiceMain::STATE::WAIT_ROLL_END);
  float released = main->lastTimeRoll;
  // One frame is about 0.017 s, well inside the 0.1 s lock.
  Step();
  main->OnPushRollBtn();
  EXPECT_EQ(main->state, DiceMain::STATE::WAIT_ROLL_END) << "within 0.1 s of the release";
  EXPECT_EQ(main->lastTimeRoll, released);
  ASSERT_TRUE(RunUntil([&] { return AtResult(); }, 20.0f));

  main->RemoveDiceAll();
  Step();
  EXPECT_TRUE(main->CurrentDice().DiceList().empty());
  // An emptied table is stored as empty; the two earlier dice must not come back on the next load.
  EXPECT_TRUE(DiceResourceDataSet::Load(DiceDataSet::ID_CURRENT_DICE_LIST).empty());
  main->OnPushRollBtn();
  EXPECT_EQ(main->state, DiceMain::STATE::DEFAULT) << "nothing to roll";
  main->OnTapDustBox();
  EXPECT_FALSE(main->isCloseMainUI) << "the trash does nothing on an empty table";
}

TEST_F(DiceMainTest, AFlickLiftsAndThrowsOneDieAndTheResultFollows) {
  StartAndSettle();
  Die* flicked = Dice()[0];
  Die* other = Dice()[1];
  engine::Vector3 start = flicked->transform().position();
  engine::Vector3 otherStart = other->transform().position();
  main->FlickRollDie(&flicked->gameObject(), {2.0f, 0.0f, 0.0f});
  // The lift is applied within the call, so it is checked before any step lets gravity act. The
  // velocity check below relies on the same moment: 2 * 500 / 10 = 100 units per second.
  EXPECT_NEAR(flicked->transform().position().y, start.y + 3.0f, 1e-3f);
  EXPECT_EQ(main->state, DiceMain::STATE::WAIT_ROLL_END);
  EXPECT_NEAR(flicked->gameObject().GetComponent<engine::Rigidbody>()->velocity().x, 2.0f * 500.0f / 10.0f, 1.0f)
      << "the flick vector times flickForcePower, as an impulse on a body of mass 10";
  ASSERT_TRUE(RunUntil([&] { return AtResult(); }, 20.0f));
  EXPECT_EQ(PlayCount(SE::RESULT_VIEW), 2);
  // A distance below 1 and not zero, because the thrown die may still nudge its neighbour.
  EXPECT_LT(engine::Vector3::Distance(other->transform().position(), otherStart), 1.0f)
      << "only the flicked die was thrown";

  // The floor is a valid object but no die of the table, so the flick must leave the state alone.
  main->FlickRollDie(parts.floor, {2.0f, 0.0f, 0.0f});
  EXPECT_EQ(main->state, DiceMain::STATE::DEFAULT) << "not a die on the table";
}

// How far along x its object came, at every physics step.
class FarthestX : public engine::Component {
 public:
  // Starts far below any position on the table, so the first sample replaces it.
  float farthestX = -1e9f;
  // Sampled in the physics step because the closest approach to a wall can fall between two
  // frames.
  void FixedUpdate() override { farthestX = std::max(farthestX, transform().position().x); }
};

// The barrier as the table builds it: a die thrown hard at a wall stays its barrier's radius
// off the wall's face (its own corners never reach it) until the barrier goes off, 1.2 s
// after the 0.1-0.3 s spin.
TEST_F(DiceMainTest, AThrownDieIsKeptOffTheWallsUntilItsBarrierGoesOff) {
  StartAndSettle();
  Run(2.0f);  // the first throw's barriers off
  // This reference into the dice list stays valid only as long as no die is added or removed, and
  // the test does neither.
  const std::shared_ptr<DiceData>& data = main->CurrentDice().DiceList()[0];
  Die* die = data->GetDie();
  engine::GameObject* barrier = data->Joint();
  ASSERT_NE(barrier, nullptr);
  auto* guard = barrier->GetComponent<engine::SphereGuard>();
  ASSERT_NE(guard, nullptr);
  engine::RayHit wall;
  // The mask has only the wall layer's bit set, so dice, floor and barriers in the way do not stop
  // the ray. The hit point gives the wall's face on the side the die is thrown to.
  ASSERT_TRUE(parts.physics->Raycast(die->transform().position(), engine::Vector3::right(), 100.0f,
                                     1 << TableLayers::kWall, wall));
  auto* path = die->gameObject().AddComponent<FarthestX>();
  float thrown = scene->time().time();
  main->FlickRollDie(&die->gameObject(), {0.5f, 0.0f, 0.0f});  // 25 units/s
  ASSERT_TRUE(barrier->activeSelf());
  // The time limit keeps a barrier that never goes off from hanging the test; the upper bound on
  // the time then fails.
  while (barrier->activeSelf() && scene->time().time() - thrown < 3.0f) {
    Step();
  }
  // Distance from the wall's face to the farthest point the die's position reached, to be compared
  // with the barrier's radius.
  float closest = wall.point.x - path->farthestX;
  float off = scene->time().time() - thrown;
  EXPECT_GE(closest, guard->radius - 0.02f) << "the barrier held the die off the wall";
  // Without this upper bound, a die that never got near the wall would pass the check above.
  EXPECT_LE(closest, guard->radius + 0.1f) << "the die was thrown against the wall";
  // The shortest spin gives 0.1 + 1.2 = 1.3 s and the longest 0.3 + 1.2 = 1.5 s. The frame
  // tolerances widen this to about 1.283 to 1.533 s.
  EXPECT_GE(off, 0.1f + 1.2f - kDt);
  EXPECT_LE(off, 0.3f + 1.2f + 2.0f * kDt);
}

TEST_F(DiceMainTest, AKnockedDieUpdatesTheTotalAndTheNewestEntry) {
  StartAndSettle();
  Run(0.2f);
  ASSERT_EQ(recorder.text, std::to_string(main->CurrentDice().GetTotal()));
  Die* die = Dice()[0];
  int before = die->value;
  // Picks a face that surely differs from the current one: a 6 becomes 1, anything else becomes 6.
  // The total therefore has to change.
  int wanted = before == 6 ? 1 : 6;
  // The rotation is set outright, not added to the present one, so turning the face's own
  // direction to up brings that face on top however the die lay.
  die->transform().SetRotation(
      engine::Quaternion::FromToRotation(die->HitVector(wanted).normalized(), engine::Vector3::up()));
  // Raised so that the turned die does not start inside the floor. The body is then woken, as a
  // sleeping one could stay hanging there.
  die->transform().SetPosition(die->transform().position() + engine::Vector3(0.0f, 0.3f, 0.0f));
  die->gameObject().GetComponent<engine::Rigidbody>()->WakeUp();
  Run(2.0f);
  ASSERT_TRUE(die->IsRoolEnd());
  ASSERT_EQ(die->value, wanted);
  EXPECT_EQ(recorder.text, std::to_string(main->CurrentDice().GetTotal()));
  // A knock is not a roll: the entry of the last roll is rewritten and none is added.
  ASSERT_EQ(main->GetLogList().size(), 1u) << "no new entry";
  const DiceLogData& newest = main->GetLogList().back();
  EXPECT_EQ(newest.Total(), main->CurrentDice().GetTotal()) << "the newest entry follows the table";
  EXPECT_EQ(newest.ValueList()[0].value, wanted);
  EXPECT_EQ(main->currentTotal, main->CurrentDice().GetTotal());
}

// Lying still, a die is kicked by the solver now and then for a physics step (a hull's
// contacts with the floor): such kicks leave it where it lies and are not moves. Every die
// of a mixed set keeps its rest and its face for the second after each result.
TEST_F(DiceMainTest, DiceAtTheResultKeepTheirRestAndFaceForTheNextSecond) {
  StartAndSettle();
  using T = Data::TYPE;
  std::vector<Data> mixed;
  // Two d6 and two d10 among the eight, so equal shapes are covered as well as mixed ones.
  for (T type : {T::d4, T::d6, T::d6, T::d8, T::d10, T::d10, T::d12, T::d20})
    mixed.push_back({type, Data::MAT_TYPE::normal, Data::COLOR::white, Data::FONT_TYPE::number});
  main->ReplaceDiceSet(mixed);
  for (int roll = 0; roll < 10; ++roll) {
    ASSERT_TRUE(RunUntil([&] { return AtResult(); }, 20.0f)) << "roll " << roll;
    std::vector<int> faces;
    for (Die* die : Dice()) faces.push_back(die->value);
    int moved = 0;
    for (float t = 0; t < 1.0f; t += kDt) {
      Step();
      // Adds one for each die and frame that is off. Eight dice over about 60 frames give some 480
      // samples, and a die off for three frames counts 3.
      for (std::size_t i = 0; i < faces.size(); ++i) moved += !Dice()[i]->IsRoolEnd() || Dice()[i]->value != faces[i];
    }
    EXPECT_EQ(moved, 0) << "die-frames off rest or face after the result of roll " << roll;
    main->OnPushRollBtn();
    Run(0.2f);
    main->OnReleaseRollBtn();
    // Makes sure a new roll is under way. Otherwise the wait at the top of the loop would be met
    // at once by the old result.
    ASSERT_EQ(main->state, DiceMain::STATE::WAIT_ROLL_END) << "thrown again";
  }
}

// Rest is tested again when the result delay is over: a die knocked in those 0.2 s sends the
// wait back, and the result shows only once every die reads a face.
TEST_F(DiceMainTest, ADieKnockedDuringTheResultDelaySendsTheWaitBack) {
  StartAndSettle();
  main->FlickRollDie(&Dice()[0]->gameObject(), {1.0f, 0.0f, 0.0f});
  // IsEnd turning true starts the 0.2 s delay, and the knock comes about halfway through it.
  ASSERT_TRUE(RunUntil([&] { return main->IsEnd(); }, 10.0f));
  Run(0.1f);
  Die* knocked = Dice()[1];
  knocked->transform().SetPosition(knocked->transform().position() + engine::Vector3(0.0f, 1.0f, 0.0f));
  knocked->gameObject().GetComponent<engine::Rigidbody>()->WakeUp();
  // Now 0.3 s after the dice came to rest, the delay would be over, so only the repeated rest test
  // can still hold the result back.
  Run(0.2f);
  EXPECT_EQ(main->state, DiceMain::STATE::WAIT_ROLL_END) << "the knocked die is still moving";
  ASSERT_TRUE(RunUntil([&] { return AtResult(); }, 10.0f));
  for (Die* die : Dice()) EXPECT_NE(die->value, 0) << "every die reads a face at the result";
  EXPECT_EQ(recorder.text, std::to_string(main->CurrentDice().GetTotal()));
}

// A die found outside the arena, whatever took it there, drops back onto the table from
// under the ceiling, and the roll waiting for it ends with it read.
TEST_F(DiceMainTest, ADieOutsideTheArenaIsPutBackAndTheRollEnds) {
  StartAndSettle();
  ASSERT_NE(parts.guard, nullptr);
  // Below the floor, far out along x, far out along z, and above the table but too high.
  const engine::Vector3 outside[] = {{0.0f, -4.0f, 0.0f}, {40.0f, 0.3f, 0.0f}, {0.0f, 0.3f, -40.0f}, {1.0f, 9.0f, 1.0f}};
  int putBack = 0;
  for (engine::Vector3 place : outside) {
    // The flick puts the controller in its waiting state, so the test also shows that a lost die
    // cannot leave a roll open for good.
    main->FlickRollDie(&Dice()[0]->gameObject(), {1.0f, 0.0f, 0.0f});
    Die* lost = Dice()[1];
    lost->transform().SetPosition(place);
    Step();
    // Exactly one more for each place, 1 to 4: one frame is enough to find the die, and it is not
    // put back twice.
    EXPECT_EQ(parts.guard->putBackCount(), ++putBack) << place.x << "," << place.y << "," << place.z;
    EXPECT_FALSE(parts.guard->IsOutside(lost->transform().position()));
    ASSERT_TRUE(RunUntil([&] { return AtResult(); }, 10.0f)) << "the roll ends";
    EXPECT_NE(lost->value, 0);
    EXPECT_FALSE(parts.guard->IsOutside(lost->transform().position()));
  }
}

// A die at rest that is put back falls from under the ceiling: it counts as moving until it
// lies still again, so the total is not read while it falls.
TEST_F(DiceMainTest, ADiePutBackCountsAsMovingUntilItRestsAgain) {
  StartAndSettle();
  ASSERT_TRUE(RunUntil([&] { return main->IsEnd(); }, 10.0f));
  Die* lost = Dice()[1];
  ASSERT_TRUE(lost->IsRoolEnd());
  lost->transform().SetPosition({0.0f, -4.0f, 0.0f});
  Step();
  ASSERT_EQ(parts.guard->putBackCount(), 1);
  // The height the guard dropped it from, taken after the step that moved it.
  float startHeight = lost->transform().position().y;
  int frames = 0;
  // At most 600 frames, which is 10 s of scene time.
  while (!lost->IsRoolEnd() && frames < 600) {
    Step();
    ++frames;
  }
  ASSERT_LT(frames, 600) << "it comes to rest";
  // A die reported at rest in mid-air would end the loop early, having fallen hardly at all.
  EXPECT_LT(lost->transform().position().y, startHeight - 1.0f) << "it rests only once it has fallen";
  engine::Vector3 rest = lost->transform().position();
  Run(0.5f);
  EXPECT_LT((lost->transform().position() - rest).magnitude(), 0.05f) << "where it was said to rest";
}

TEST_F(DiceMainTest, NoResultWhileAnotherScreenCoversTheTable) {
  StartAndSettle();
  main->OnPushRollBtn();
  main->OnReleaseRollBtn();
  main->CloseMainUI(false);
  EXPECT_FALSE(main->IsEnd());
  // Long enough for the dice to settle, so the covered table is what holds the result back and not
  // dice still rolling.
  Run(6.0f);
  EXPECT_EQ(PlayCount(SE::RESULT_VIEW), 1) << "held back while covered";
  EXPECT_EQ(main->state, DiceMain::STATE::WAIT_ROLL_END);
  main->OpenMainUI();
  // Two seconds are enough here, as the dice already lie still and little more than the result
  // delay remains.
  ASSERT_TRUE(RunUntil([&] { return AtResult(); }, 2.0f));
  EXPECT_EQ(PlayCount(SE::RESULT_VIEW), 2);
}

TEST_F(DiceMainTest, AddingAndRemovingDiceStoresTheTable) {
  StartAndSettle();
  Data twenty{Data::TYPE::d20, Data::MAT_TYPE::dia, Data::COLOR::red, Data::FONT_TYPE::number};
  std::shared_ptr<DiceData> added = main->AddDice(parts.resourceManager->InstacitateDice(twenty), twenty);
  ASSERT_NE(added, nullptr);
  // Checked without a step: adding a die stores the table within the call.
  EXPECT_EQ(DiceResourceDataSet::Load(DiceDataSet::ID_CURRENT_DICE_LIST),
            (std::vector<Data>{kSixWithPips, kSixWithPips, twenty}));
  EXPECT_EQ(main->CurrentDice().Resource().Name(), "2D6 +1D20");
  DiceTouch* touch = scene->CreateGameObject("DiceTouch").AddComponent<DiceTouch>();
  main->touch = touch;
  touch->AddDragLog({0.0f, 0.3f, 0.0f});
  // Two points one unit apart already count as a drag.
  touch->AddDragLog({1.0f, 0.3f, 0.0f});
  ASSERT_TRUE(touch->IsDraged());
  EXPECT_FALSE(main->RemoveDice(Dice()[0])) << "not in the middle of a drag";
  EXPECT_EQ(main->CurrentDice().DiceList().size(), 3u);
  touch->AddDragLog({0.0f, 0.3f, 0.0f});
  // Resetting the count drops the earlier points, and the single point added next has no length,
  // so the drag is over.
  touch->dragLogNum = 0;
  touch->AddDragLog({0.0f, 0.3f, 0.0f});
  ASSERT_FALSE(touch->IsDraged());
  EXPECT_TRUE(main->RemoveDice(Dice()[0]));
  EXPECT_FALSE(main->RemoveDice(nullptr));
  // Built by the same manager but never passed to AddDice, so the table does not know it.
  Die* stray = parts.resourceManager->InstacitateDice(kSixWithPips);
  EXPECT_FALSE(main->RemoveDice(stray)) << "not on the table";
  Step();
  EXPECT_EQ(DiceResourceDataSet::Load(DiceDataSet::ID_CURRENT_DICE_LIST), (std::vector<Data>{kSixWithPips, twenty}));
  EXPECT_EQ(main->CurrentDice().DiceList().size(), 2u);
}

#include "dice/ResultView.h"
TEST_F(DiceMainTest, AShakeThrowsTheDiceAtMostOncePerSensorInterval) {
  AddShakeMenu();
  scene->CreateGameObject("TouchGestures").AddComponent<engine::TouchGestures>();
  StartAndSettle();
  // The first throw has already been counted, so the checks work with differences.
  int throwsBefore = PlayCount(SE::DICE_ROLL);
  engine::Input::SetAcceleration({0.0f, -3.0f, 0.0f});
  Step();
  EXPECT_EQ(main->state, DiceMain::STATE::WAIT_ROLL_END) << "pressed and released in one frame";
  EXPECT_EQ(PlayCount(SE::DICE_ROLL), throwsBefore + 1);
  // With the frame above this is about 0.72 s after the shake roll, still within the interval. The
  // next 0.2 s brings it to about 0.92 s, enough for one more roll but not for a third.
  Run(0.7f);
  EXPECT_EQ(PlayCount(SE::DICE_ROLL), throwsBefore + 1) << "no second shake roll within 0.8 s";
  Run(0.2f);
  EXPECT_EQ(PlayCount(SE::DICE_ROLL), throwsBefore + 2);
  // Back to 1, below the threshold of 2. A lasting shake would keep throwing the dice and no
  // result would come.
  engine::Input::SetAcceleration({0.0f, -1.0f, 0.0f});
  ASSERT_TRUE(RunUntil([&] { return AtResult(); }, 20.0f));

  main->OnPushRollBtn();
  Run(1.0f);
  ASSERT_EQ(main->state, DiceMain::STATE::ROLLING);
  engine::Input::SetAcceleration({0.0f, -3.0f, 0.0f});
  Step();
  EXPECT_EQ(main->state, DiceMain::STATE::WAIT_ROLL_END) << "a shake while held throws the held dice";
  // The acceleration is static and would otherwise carry over into the next test.
  engine::Input::Reset();
}

TEST_F(DiceMainTest, ADieThatCannotBeBuiltIsSkippedAndTheBuildEnds) {
  Data twelve{Data::TYPE::d12, Data::MAT_TYPE::normal, Data::COLOR::black, Data::FONT_TYPE::number};
  // Written before the first frame, so this is the set the table loads.
  DiceResourceDataSet::Write(DiceDataSet::ID_CURRENT_DICE_LIST, {kSixWithPips, twelve, kSixWithPips});
  engine::Resources::UnregisterTemplate("Prefabs/d12");
  std::vector<std::string> errors;
  engine::Application::SetDebugBuild(true);
  engine::Console::SetSink([&](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Error) errors.emplace_back(line);
  });
  StartAndSettle();
  engine::Console::SetSink({});
  // The template registry is shared by all tests, so the d12 is put back before the ASSERT below
  // could end this one early.
  RegisterDicePrefabs(DicePrefabOptions{});
  EXPECT_EQ(main->CurrentDice().DiceList().size(), 2u);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Prefabs/d12"), std::string::npos) << errors[0];
  // The record follows what stands on the table: the die that could not be built is dropped from
  // it too.
  EXPECT_EQ(DiceResourceDataSet::Load(DiceDataSet::ID_CURRENT_DICE_LIST),
            (std::vector<Data>{kSixWithPips, kSixWithPips}));
}

TEST_F(DiceMainTest, AHeldRollRattlesOnTimeThrowsWithOneClatterAndChimesOncePerResult) {
  StartAndSettle();
  engine::AudioOutput::ClearPlays();
  main->OnPushRollBtn();
  float pressed = scene->time().time();
  // Five rattles fit, from 0.01 to 0.81 s; the sixth would be due at 1.01 s.
  Run(0.9f);
  main->OnReleaseRollBtn();
  float released = scene->time().time();
  ASSERT_TRUE(RunUntil([&] { return AtResult(); }, 20.0f));
  // An extra second after the result, so that a second chime would show up in the list.
  Run(1.0f);

  const auto& plays = engine::AudioOutput::Plays();
  std::vector<std::string> names = PlayedNames();
  EXPECT_EQ(names, (std::vector<std::string>{"DICE_ROLLING", "DICE_ROLLING", "DICE_ROLLING", "DICE_ROLLING", "DICE_ROLLING",
                                            "DICE_ROLL", "RESULT_VIEW"}));
  // Has to be an ASSERT, because the lines below index up to plays[5].
  ASSERT_EQ(plays.size(), 7u);
  EXPECT_GE(plays[0].time - pressed, 0.01f);
  EXPECT_LE(plays[0].time - pressed, 0.01f + kDt) << "first after 0.01 s, within a frame";
  for (std::size_t i = 1; i < 5; ++i) EXPECT_NEAR(plays[i].time - plays[i - 1].time, 0.2f, kDt) << "every 0.2 s";
  EXPECT_FLOAT_EQ(plays[5].time, released) << "the clatter on release";
}

TEST_F(DiceMainTest, WithTheEffectsOffNothingIsPlayedNotEvenTheRattle) {
  StartAndSettle();
  // Switched off only after settling, since StartAndSettle waits for the result sound and would
  // time out in silence.
  DiceSoundManager::SetEnable(false);
  engine::AudioOutput::ClearPlays();
  main->OnPushRollBtn();
  // With sound on, this hold would rattle four times: at 0.01, 0.21, 0.41 and 0.61 s.
  Run(0.7f);
  main->OnReleaseRollBtn();
  ASSERT_TRUE(RunUntil([&] { return AtResult(); }, 20.0f));
  main->FlickRollDie(&Dice()[0]->gameObject(), {1.0f, 0.0f, 0.0f});
  ASSERT_TRUE(RunUntil([&] { return AtResult(); }, 20.0f));
  EXPECT_TRUE(PlayedNames().empty());
}

// A press or a flick would stop every controller task, the set being built among them.
TEST_F(DiceMainTest, PressesAndFlicksWaitUntilTheSetIsBuilt) {
  DiceResourceDataSet::Write(DiceDataSet::ID_CURRENT_DICE_LIST, std::vector<Data>(16, kSixWithPips));
  // Nine frames at one die each leave the set of 16 a little over half built. The two ASSERTs
  // below confirm this before anything is pressed.
  Run(0.15f);
  ASSERT_TRUE(main->isAddingDice);
  ASSERT_LT(main->CurrentDice().DiceList().size(), 16u);
  main->OnPushRollBtn();
  EXPECT_NE(main->state, DiceMain::STATE::ROLLING) << "the press is refused";
  main->OnReleaseRollBtn();
  main->FlickRollDie(&Dice()[0]->gameObject(), {2.0f, 0.0f, 0.0f});
  ASSERT_TRUE(RunUntil([&] { return !main->isAddingDice; }, 2.0f));
  EXPECT_EQ(main->CurrentDice().DiceList().size(), 16u);
  // Had the press or the flick stopped the build, a shorter set would be on the table and in the
  // record.
  EXPECT_EQ(DiceResourceDataSet::Load(DiceDataSet::ID_CURRENT_DICE_LIST).size(), 16u) << "the whole set is stored";
  EXPECT_TRUE(main->isEnableInput) << "sensor rolls work again";
  ASSERT_TRUE(RunUntil([&] { return AtResult(); }, 20.0f));
  Run(0.2f);
  main->OnPushRollBtn();
  EXPECT_EQ(main->state, DiceMain::STATE::ROLLING) << "once built, the table rolls";
}

}  // namespace

namespace {

using List = std::vector<Data>;

// These three differ from each other and from the first-run die, so a stored mix of old and new
// dice cannot pass for either whole set.
const Data kTwenty{Data::TYPE::d20, Data::MAT_TYPE::normal, Data::COLOR::red, Data::FONT_TYPE::number};
const Data kTwelve{Data::TYPE::d12, Data::MAT_TYPE::dia, Data::COLOR::blue, Data::FONT_TYPE::number};
const Data kFour{Data::TYPE::d4, Data::MAT_TYPE::normal, Data::COLOR::green, Data::FONT_TYPE::number};

// Reads the record and not the table in memory, so it shows what a restart at this moment would
// find.
List StoredTable() { return DiceResourceDataSet::Load(DiceDataSet::ID_CURRENT_DICE_LIST); }

// A kill can come at any frame: at every one of them the stored record is the old set or
// the new one, never an empty or a partial table.
TEST_F(DiceMainTest, AReplacedSetGoesFromTheOldRecordStraightToTheNewOne) {
  StartAndSettle();
  const List before{kSixWithPips, kSixWithPips};
  const List after{kTwenty, kTwelve, kFour};
  ASSERT_EQ(StoredTable(), before);
  // The replacement arrives while a roll is held, so it also has to end the hold.
  main->OnPushRollBtn();
  Step();
  main->ReplaceDiceSet(after);
  EXPECT_EQ(StoredTable(), before);
  int frames = 0;
  // The limit of 60 frames is ample for three dice at one per frame and keeps a stuck build from
  // looping forever.
  while (main->isAddingDice && frames++ < 60) {
    Step();
    List stored = StoredTable();
    EXPECT_TRUE(stored == before || stored == after) << "frame " << frames << ": " << stored.size() << " dice";
  }
  EXPECT_EQ(StoredTable(), after);
  ASSERT_TRUE(RunUntil([&] { return AtResult(); }, 20.0f));
  EXPECT_EQ(main->CurrentDice().Resource().DataList(), after);
  // The rattle is a repeating call looked up by name. Left running, it would sound on after the
  // hold is gone.
  EXPECT_FALSE(scene->FindObjectOfType<DiceMain>()->IsInvoking("PlaySeRolling")) << "the held roll ended with it";
}

// Quitting before the table's set is built keeps the stored set: the set being built is
// stored, and a run that ends before the table was even restored stores nothing.
TEST_F(DiceMainTest, QuittingBeforeTheSetIsBuiltKeepsTheStoredSet) {
  const List saved{kTwenty, kTwelve};
  DiceResourceDataSet::Write(DiceDataSet::ID_CURRENT_DICE_LIST, saved);
  // No frame has run, so the table in memory is still empty; storing it here would wipe the saved
  // set.
  scene->Quit();
  EXPECT_EQ(StoredTable(), saved) << "before the first frame";
  Step();
  ASSERT_TRUE(main->isAddingDice);
  ASSERT_EQ(main->CurrentDice().DiceList().size(), 1u);
  // The table holds one die of two now, so the record must come from the set being built and not
  // from the dice already standing.
  scene->Quit();
  EXPECT_EQ(StoredTable(), saved) << "one die of two built";
}

TEST_F(DiceMainTest, QuittingDuringAReplacementStoresTheNewSet) {
  StartAndSettle();
  const List after{kFour, kFour, kFour, kTwenty};
  main->ReplaceDiceSet(after);
  // One step cannot finish a set of four, so the quit below falls in the middle of the build.
  Step();
  ASSERT_TRUE(main->isAddingDice);
  scene->Quit();
  EXPECT_EQ(StoredTable(), after);
}

TEST_F(DiceMainTest, TheTableIsStoredAtQuit) {
  StartAndSettle();
  // Replaces the record behind the controller's back. Without this the record would already hold
  // the two sixes and the check could not show that quitting wrote it.
  DiceResourceDataSet::Write(DiceDataSet::ID_CURRENT_DICE_LIST, {kFour});
  scene->Quit();
  EXPECT_EQ(StoredTable(), (List{kSixWithPips, kSixWithPips}));
}

TEST_F(DiceMainTest, AFlickWhileTheMainUiIsHiddenIsIgnored) {
  main->rootMainUI = &scene->CreateGameObject("MainUI");
  StartAndSettle();
  main->CloseMainUI(false);
  Die* die = Dice()[0];
  engine::Vector3 start = die->transform().position();
  main->FlickRollDie(&die->gameObject(), {2.0f, 0.0f, 0.0f});
  EXPECT_EQ(main->state, DiceMain::STATE::DEFAULT);
  // Unmoved, so not even the lift of 3 units took place. Exact equality works because no step runs
  // in between.
  EXPECT_EQ(die->transform().position(), start);
  main->OpenMainUI();
  main->FlickRollDie(&die->gameObject(), {2.0f, 0.0f, 0.0f});
  EXPECT_EQ(main->state, DiceMain::STATE::WAIT_ROLL_END) << "shown again, the flick throws";
}

TEST_F(DiceMainTest, SensorsDoNotRollWhileTouchGesturesAreOff) {
  AddShakeMenu();
  scene->CreateGameObject("TouchGestures").AddComponent<engine::TouchGestures>();
  StartAndSettle();
  int throwsBefore = PlayCount(SE::DICE_ROLL);
  engine::TouchGestures::SetEnabled(false);
  engine::Input::SetAcceleration({0.0f, -3.0f, 0.0f});
  // Longer than the 0.8 s between shake rolls, so the closed gate is the only thing that can have
  // held the roll back.
  Run(1.0f);
  EXPECT_EQ(main->state, DiceMain::STATE::DEFAULT);
  EXPECT_EQ(PlayCount(SE::DICE_ROLL), throwsBefore) << "the gate is shut";
  // The gate is static, so opening it again also leaves it open for later tests. The acceleration
  // still reads 3, and a single frame then brings the roll.
  engine::TouchGestures::SetEnabled(true);
  Step();
  EXPECT_EQ(PlayCount(SE::DICE_ROLL), throwsBefore + 1);
  engine::Input::Reset();
}

}  // namespace
