// The result screen as the program ships it: after every way a roll can end, the total
// label, the result panel, the counted total and the per-die marks agree, and each mark sits
// over its own die, large enough to read at a glance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/Program.h"
#include "app/StateDump.h"
#include "catalog/DiceData.h"
#include "catalog/DiceResourceManager.h"
#include "dice/DiceMain.h"
#include "dice/DiceResultMark.h"
#include "dice/DiceResultMarkItem.h"
#include "dice/Die.h"
#include "dice/ResultView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/ScaleAnimation.h"
#include "engine/ui/SpriteWidget.h"
#include "tests/app/ScriptRunFixture.h"
#include "tests/engine/host/FixedSteps.h"

namespace {

using Entry = DiceResourceData;

// The program run headless through a script; its scene stays for the test to go on with.
class ResultScreenTest : public ScriptRunFixture {
 protected:
  engine::Scene& Start(const std::string& script, std::vector<std::string> extra = {}) {
    EXPECT_EQ(RunKeepingScene(script, std::move(extra)), 0) << err.str();
    main = keptProgram->scene()->FindObjectOfType<DiceMain>();
    return *keptProgram->scene();
  }
  engine::Scene& scene() { return *keptProgram->scene(); }

  bool RunUntilResult() {
    return FixedSteps::RunUntil(
        scene(), [&] { return main->state == DiceMain::STATE::DEFAULT && !main->isAddingDice; }, 20.0f);
  }

  // Label, panel, total and counted values agree, and each resting die's mark shows its count.
  void ExpectResultPinned(const std::string& path) {
    nlohmann::json state = StateDump::Build(scene());
    int sum = 0;
    for (const auto& die : state["dice"]) {
      sum += die["counted"].get<int>();
      if (!die["rest"].get<bool>()) continue;
      EXPECT_TRUE(die["mark"]["shown"].get<bool>()) << path << ": " << die.dump();
      EXPECT_EQ(die["mark"]["text"], std::to_string(die["counted"].get<int>())) << path << ": " << die.dump();
    }
    EXPECT_EQ(state["total"], sum) << path;
    EXPECT_EQ(state["label"], std::to_string(sum)) << path;
    EXPECT_TRUE(state["result"]["shown"].get<bool>()) << path;
    EXPECT_EQ(state["result"]["text"], std::to_string(sum)) << path;
  }

  DiceMain* main = nullptr;
};

// Turns a resting die onto another face and lets it drop, as a knock of the table would.
void Knock(Die& die) {
  int wanted = die.value == 1 ? 2 : 1;
  die.transform().SetRotation(engine::Quaternion::FromToRotation(die.HitVector(wanted).normalized(), engine::Vector3::up()));
  die.transform().SetPosition(die.transform().position() + engine::Vector3(0.0f, 0.4f, 0.0f));
  die.gameObject().GetComponent<engine::Rigidbody>()->WakeUp();
}

struct RollEnd {
  const char* name;
  const char* script;
  std::function<void(DiceMain&)> after;  // what the test does once the script is through
};

class RollEndTest : public ResultScreenTest, public ::testing::WithParamInterface<RollEnd> {};

TEST_P(RollEndTest, ASecondLaterLabelPanelTotalAndMarksAgree) {
  const RollEnd& end = GetParam();
  Start(end.script, {"--set", "d10:dia:red:x10,d10:dia:blue,2d6,d20"});
  if (end.after) end.after(*main);
  ASSERT_TRUE(RunUntilResult()) << end.name;
  FixedSteps::Run(scene(), 1.0f);
  ExpectResultPinned(end.name);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, RollEndTest,
    ::testing::Values(
        RollEnd{"ButtonRoll", "until roll-ended\nhold RollButton 0.5\nuntil roll-ended\n", {}},
        RollEnd{"Flick", "until roll-ended\ndrag die:1 160 -80 0.1\nuntil state=WAIT_ROLL_END 1\n", {}},
        RollEnd{"SetBuilt", "until roll-ended\nset 3d6,d8:dia:green,d12\n", {}},
        RollEnd{"DieAdded", "until roll-ended\n",
                [](DiceMain& main) {
                  Entry twelve{Entry::TYPE::d12, Entry::MAT_TYPE::normal, Entry::COLOR::yellow, Entry::FONT_TYPE::number};
                  main.AddDice(main.resourceManager->InstacitateDice(twelve), twelve);
                  FixedSteps::Run(main.scene(), 3.0f);
                }},
        RollEnd{"DieKnocked", "until roll-ended\nwait 0.5\n",
                [](DiceMain& main) {
                  Knock(*main.CurrentDice().DiceList()[0]->GetDie());
                  Knock(*main.CurrentDice().DiceList()[2]->GetDie());
                  FixedSteps::Run(main.scene(), 3.0f);
                }}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ResultScreenTest, MarksHideWhileTheirDiceMoveAndPopOncePerRest) {
  Start("until roll-ended\n");
  std::shared_ptr<DiceData> first = main->CurrentDice().DiceList()[0];
  DiceResultMarkItem* mark = main->resultMark->FindMark(*first);
  ASSERT_NE(mark, nullptr);
  EXPECT_TRUE(mark->IsShown());
  main->OnPushRollBtn();
  FixedSteps::Run(scene(), 0.3f);
  EXPECT_FALSE(mark->IsShown()) << "hidden while the die is held";
  EXPECT_FALSE(main->resultView->IsShown()) << "the panel goes while the dice fly";
  main->OnReleaseRollBtn();
  ASSERT_TRUE(FixedSteps::RunUntil(scene(), [&] { return mark->IsShown(); }, 20.0f));
  EXPECT_TRUE(mark->anim->isPlaying()) << "pops as its die comes to rest";
  FixedSteps::Run(scene(), 0.5f);
  EXPECT_FALSE(mark->anim->isPlaying()) << "once";
  EXPECT_EQ(mark->label->text(), std::to_string(first->GetValue()));

  main->RemoveDice(first->GetDie());
  FixedSteps::Step(scene());
  FixedSteps::Step(scene());
  EXPECT_EQ(main->resultMark->FindMark(*first), nullptr) << "gone with its die";
}

// Held still with an edge up, its top halfway between two faces and farther than the margin
// from every face, a die reads no face: it shows no mark while the other die keeps its own.
// Let go, it falls onto a face and its mark pops with that face's count.
TEST_F(ResultScreenTest, ADieRestingOnNoReadableFaceShowsNoMark) {
  Start("until roll-ended\n", {"--set", "2d6"});
  DiceData& held = *main->CurrentDice().DiceList()[0];
  DiceData& other = *main->CurrentDice().DiceList()[1];
  Die& die = *held.GetDie();
  auto* body = die.gameObject().GetComponent<engine::Rigidbody>();
  body->isKinematic = true;
  engine::Vector3 edge = (die.HitVector(1).normalized() + die.HitVector(5).normalized()).normalized();
  die.transform().SetRotation(engine::Quaternion::FromToRotation(edge, engine::Vector3::up()));
  die.transform().SetPosition(die.transform().position() + engine::Vector3(0.0f, 0.4f, 0.0f));
  FixedSteps::Run(scene(), 1.0f);
  EXPECT_EQ(die.value, 0);
  EXPECT_FALSE(die.IsRoolEnd());
  DiceResultMarkItem* mark = main->resultMark->FindMark(held);
  ASSERT_NE(mark, nullptr);
  EXPECT_FALSE(mark->IsShown()) << "no face read, no mark";
  EXPECT_TRUE(main->resultMark->FindMark(other)->IsShown()) << "the other die's mark stays";

  body->isKinematic = false;
  body->WakeUp();
  ASSERT_TRUE(FixedSteps::RunUntil(scene(), [&] { return mark->IsShown(); }, 10.0f)) << "on a face again";
  EXPECT_NE(die.value, 0);
  EXPECT_EQ(mark->label->text(), std::to_string(held.GetValue()));
}

TEST_F(ResultScreenTest, AnInterruptedPopContinuesWhenTheMainUiIsBack) {
  Start("until roll-ended\n");
  main->OnPushRollBtn();
  main->OnReleaseRollBtn();
  DiceResultMarkItem* mark = main->resultMark->FindMark(*main->CurrentDice().DiceList()[0]);
  ASSERT_TRUE(FixedSteps::RunUntil(scene(), [&] { return mark->IsShown(); }, 20.0f));
  FixedSteps::Step(scene());
  ASSERT_TRUE(mark->anim->isPlaying());
  float stoppedAt = mark->anim->time();
  main->CloseMainUI(false);
  EXPECT_FALSE(main->resultMark->gameObject().activeSelf()) << "the marks go with the main UI";

  Entry eight{Entry::TYPE::d8, Entry::MAT_TYPE::normal, Entry::COLOR::red, Entry::FONT_TYPE::number};
  main->AddDice(main->resourceManager->InstacitateDice(eight), eight);
  EXPECT_FALSE(main->resultMark->gameObject().activeSelf()) << "a die added meanwhile does not bring them back";
  EXPECT_NE(main->resultMark->FindMark(*main->CurrentDice().DiceList().back()), nullptr) << "but it has its mark";
  FixedSteps::Run(scene(), 0.5f);

  main->OpenMainUI();
  EXPECT_TRUE(mark->anim->isPlaying());
  EXPECT_FLOAT_EQ(mark->anim->time(), mark->pausedTime);
  EXPECT_NEAR(mark->anim->time(), stoppedAt, FixedSteps::kDt) << "the pop goes on where it stopped";
}

TEST_F(ResultScreenTest, TheTenSidedOptionTurnsAZeroMarkIntoTenAndPopsItAgain) {
  Start("until roll-ended\nwait 0.5\n", {"--set", "d10"});
  Die& die = *main->CurrentDice().DiceList()[0]->GetDie();
  die.transform().SetRotation(engine::Quaternion::FromToRotation(die.HitVector(10).normalized(), engine::Vector3::up()));
  die.gameObject().GetComponent<engine::Rigidbody>()->WakeUp();
  FixedSteps::Run(scene(), 2.0f);
  ASSERT_EQ(die.value, 10);
  DiceResultMarkItem* mark = main->resultMark->FindMark(*main->CurrentDice().DiceList()[0]);
  ASSERT_EQ(mark->label->text(), "0");
  ASSERT_FALSE(mark->anim->isPlaying());
  DiceData::SetD10_0To10(true);
  FixedSteps::Step(scene());
  DiceData::SetD10_0To10(false);
  EXPECT_EQ(mark->label->text(), "10");
  EXPECT_TRUE(mark->anim->isPlaying()) << "popped again";
}

// The newest entry is the record of a roll: taking dice off the table or clearing it after
// the result leaves it as rolled, while the total label follows the table.
TEST_F(ResultScreenTest, RemovingDiceAndClearingTheTableLeaveTheNewestEntryAsRolled) {
  Start("until roll-ended\n" + DumpLine("rolled.json") +
            "tap TrashButton\ntap RemoveDie:1\ntap RemoveDie:1\nwait 1\n" + DumpLine("removed.json") +
            "tap RemoveClear\ntap Dialog2Button1\ntap RemoveBack\nwait 1\n" + DumpLine("cleared.json"),
        {"--set", "d20,d12,d8,d6"});
  nlohmann::json rolled = ReadDump("rolled.json")["history"];
  ASSERT_EQ(rolled.size(), 1u);
  ASSERT_EQ(rolled[0]["values"].size(), 4u);
  nlohmann::json removed = ReadDump("removed.json");
  ASSERT_EQ(removed["dice"].size(), 2u);
  EXPECT_EQ(removed["history"], rolled) << "two dice taken off";
  int left = removed["dice"][0]["counted"].get<int>() + removed["dice"][1]["counted"].get<int>();
  EXPECT_EQ(removed["label"], std::to_string(left)) << "the label shows what lies on the table";
  nlohmann::json cleared = ReadDump("cleared.json");
  ASSERT_TRUE(cleared["dice"].empty());
  EXPECT_EQ(cleared["history"], rolled) << "the table cleared";
}

// While a knocked die tumbles it reads no face or a passing one: the panel and the label
// keep the roll's total until every die rests again, then show the new one.
TEST_F(ResultScreenTest, ThePanelKeepsTheLastTotalUntilAMovedDieRestsAgain) {
  Start("until roll-ended\nwait 0.5\n", {"--set", "2d6"});
  const std::string rolled = std::to_string(main->CurrentDice().GetTotal());
  ASSERT_EQ(main->resultView->label->text(), rolled);
  Die& die = *main->CurrentDice().DiceList()[0]->GetDie();
  Knock(die);
  bool moved = false;
  for (int frame = 0; frame < 240 && !(moved && main->IsEnd()); ++frame) {
    FixedSteps::Step(scene());
    moved = moved || !die.IsRoolEnd();
    if (main->IsEnd()) continue;
    EXPECT_EQ(main->resultView->label->text(), rolled) << "frame " << frame << ", face " << die.value;
    EXPECT_EQ(StateDump::Build(scene())["label"], rolled) << "frame " << frame;
  }
  ASSERT_TRUE(moved && main->IsEnd());
  FixedSteps::Step(scene());
  ExpectResultPinned("after the knock");
}

// Where a die appears on screen: its centre and the farthest corner of its mesh, in pixels.
struct DieOnScreen {
  engine::Vector2 centre;
  float radius = 0.0f;
};

DieOnScreen Project(const engine::Camera& camera, const Die& die) {
  const engine::Transform& transform = die.transform();
  engine::Vector3 centre = camera.WorldToScreenPoint(transform.position());
  DieOnScreen seen{{centre.x, centre.y}, 0.0f};
  const auto* renderer = die.gameObject().GetComponent<engine::MeshRenderer>();
  for (const engine::Vector3& corner : renderer->mesh->positions) {
    engine::Vector3 point = camera.WorldToScreenPoint(transform.TransformPoint(corner));
    seen.radius = std::max(seen.radius, engine::Vector2::Distance(seen.centre, {point.x, point.y}));
  }
  return seen;
}

// A mark's badge as the UI camera draws it: the disc inside its sprite's square, in pixels.
struct BadgeOnScreen {
  engine::Vector2 centre;
  float radius = 0.0f;
  float digitHeight = 0.0f;
  float digitReach = 0.0f;  // from the centre to the corner of the digits' box
};

BadgeOnScreen Badge(const engine::Camera& ui, const DiceResultMarkItem& mark) {
  auto corners = mark.root->GetComponent<engine::SpriteWidget>()->worldCorners();
  engine::Vector3 low = ui.WorldToScreenPoint(corners[0]);
  engine::Vector3 high = ui.WorldToScreenPoint(corners[2]);
  float pixelsPerUnit = (high.y - low.y) / mark.markDiameter;
  float digitScale = mark.label->transform().localScale.y * pixelsPerUnit;
  BadgeOnScreen badge{{(low.x + high.x) * 0.5f, (low.y + high.y) * 0.5f}, (high.x - low.x) * 0.5f * 38.0f / 40.0f};
  badge.digitHeight = static_cast<float>(mark.label->fontSize) * 0.73f * digitScale;
  badge.digitReach = std::hypot(mark.label->printedSize().x * digitScale * 0.5f, badge.digitHeight * 0.5f);
  return badge;
}

struct MarkSet {
  const char* name;
  const char* dice;
};

class MarkPlacementTest : public ResultScreenTest, public ::testing::WithParamInterface<MarkSet> {};

// Each mark is a badge over its own die: centred on it, inside its outline, at least 16 px
// tall, its digits inside the ring and no smaller than a third of the badge; and where two
// dice lie apart on screen, neither's mark reaches the other die's centre or mark.
TEST_P(MarkPlacementTest, EveryMarkSitsOverItsOwnDieInsideItsOutline) {
  Start(std::string("until roll-ended 60\nwait 1\n"), {"--set", GetParam().dice});
  // A die nudged by its neighbours after the result pops its mark again: measure marks at rest.
  FixedSteps::RunUntil(
      scene(),
      [&] {
        for (const auto& data : main->CurrentDice().DiceList()) {
          DiceResultMarkItem* mark = main->resultMark->FindMark(*data);
          if (mark && mark->anim->isPlaying()) return false;
        }
        return true;
      },
      3.0f);
  const engine::Camera& table = *main->resultMark->camera3D;
  const engine::Camera& ui = *main->resultMark->camera2D;
  std::vector<DieOnScreen> dice;
  std::vector<BadgeOnScreen> badges;
  for (const auto& data : main->CurrentDice().DiceList()) {
    const Die& die = *data->GetDie();
    if (!die.IsRoolEnd()) continue;
    DiceResultMarkItem* mark = main->resultMark->FindMark(*data);
    ASSERT_TRUE(mark && mark->IsShown());
    dice.push_back(Project(table, die));
    badges.push_back(Badge(ui, *mark));
  }
  ASSERT_GT(dice.size(), 0u);
  for (std::size_t i = 0; i < dice.size(); ++i) {
    const BadgeOnScreen& badge = badges[i];
    float offset = engine::Vector2::Distance(badge.centre, dice[i].centre);
    EXPECT_LE(offset, 1.0f) << "die " << i << " at " << dice[i].centre.x << "," << dice[i].centre.y;
    EXPECT_LE(offset + badge.radius, dice[i].radius) << "die " << i;
    EXPECT_GE(2.0f * badge.radius, 16.0f) << "die " << i;
    EXPECT_LE(badge.digitReach, badge.radius * 33.0f / 38.0f) << "die " << i << ": the digits reach the ring";
    EXPECT_GE(badge.digitHeight, badge.radius * 2.0f / 3.0f) << "die " << i;
    for (std::size_t j = 0; j < dice.size(); ++j) {
      if (j == i || engine::Vector2::Distance(dice[i].centre, dice[j].centre) < dice[i].radius + dice[j].radius) continue;
      EXPECT_GT(engine::Vector2::Distance(badge.centre, dice[j].centre), badge.radius) << "die " << i << " over die " << j;
      EXPECT_GT(engine::Vector2::Distance(badge.centre, badges[j].centre), badge.radius + badges[j].radius)
          << "marks of dice " << i << " and " << j;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sets, MarkPlacementTest,
    ::testing::Values(MarkSet{"SixMixed", "d4,d6:normal:red:dots,d8:dia:blue,d10,d12:normal:black,d20:dia:yellow"},
                      MarkSet{"TwelveMixed", "2d4,2d6:dia:green,2d8:normal:yellow,d10:normal:red:x10,d10:dia:blue,2d12,2d20:normal:black"},
                      MarkSet{"HundredSixes", "100d6"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
