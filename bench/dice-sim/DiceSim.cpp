/*
 * Rolls a set of dice over and over on a simulated table and gathers how they land. Run hands its
 * settings and an empty report to a Roller, which first brings the table to a result and then
 * repeats one cycle: wait until a roll is allowed, trigger it, step until the next result, and
 * record faces, settling time and travel. A roll that does not finish in time is counted as stuck,
 * and the set is rebuilt before the next one. The faces of the last result are carried from roll
 * to roll, so that pairs of consecutive faces can be counted.
 */
#include "DiceSim.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <random>

#include "TableRig.h"
#include "catalog/DiceDataSet.h"
#include "dice/DiceArena.h"
#include "dice/DiceArenaGuard.h"
#include "dice/DiceMain.h"
#include "dice/Die.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

// Shortest and longest time the roll button is held, in simulated seconds; each roll draws its own
// time between them.
constexpr float kHoldMin = 0.1f;
constexpr float kHoldMax = 1.0f;
constexpr float kFlickStrength = 2.0f;
constexpr float kBuildSeconds = 60.0f;

// Indexed by the enum's numeric value, so the table must list the kinds in the enum's order.
int FacesOf(DiceResourceData::TYPE type) {
  constexpr int faces[] = {4, 6, 8, 10, 12, 20};
  return faces[static_cast<int>(type)];
}

class Roller {
 public:
  // Settings and report are kept by reference and must outlive the roller. The holds and flick
  // angles have their own generator, derived from the seed, so the same seed draws the same series
  // without using up the rig's random numbers.
  Roller(const DiceSim::Settings& settings, DiceSim::Report& report)
      : settings_(settings),
        report_(report),
        rig_(settings.seed, settings.set, settings.table, settings.screenWidth, settings.screenHeight),
        draws_(settings.seed ^ 0x9e3779b9u) {}

  void RunAll() {
    Recover();
    // Started after Recover, so building the table is not part of the measured time. The clock
    // counts processor time, not simulated time.
    std::clock_t start = std::clock();
    for (int roll = 0; roll < settings_.rolls; ++roll) RollOnce();
    report_.cpuSeconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    report_.rolls = settings_.rolls;
    if (const DiceArena* arena = rig_.parts().arena) {
      report_.arenaWidth = arena->Inner().width;
      report_.arenaDepth = arena->Inner().height;
    }
  }

 private:
  DiceMain& main() { return rig_.main(); }
  bool AtResult() { return main().state == DiceMain::STATE::DEFAULT; }

  void RollOnce() {
    // Waits at most one simulated second for the controller to accept a roll, and goes on to the
    // trigger in either case.
    rig_.RunUntil([&] { return main().CheckRollTime(main().deltaTimeRollButton); }, 1.0f);
    switch (settings_.trigger) {
      case DiceSim::Settings::Trigger::Flick:
        FlickAll();
        break;
      case DiceSim::Settings::Trigger::Sensor:
        // No step lies between press and release, so this roll has no holding time at all.
        main().gameObject().SendMessage("OnPushRollBtn");
        main().gameObject().SendMessage("OnReleaseRollBtn");
        break;
      case DiceSim::Settings::Trigger::Button:
        HoldRollButton();
        break;
      case DiceSim::Settings::Trigger::Add:
        AddSetAgain();
        break;
    }
    // Taken after the trigger, so the time the button was held does not count as settling time,
    // and travel starts from where the dice were let go.
    float released = rig_.now();
    std::vector<engine::Vector3> start = Positions();
    int putBack = PutBackCount();
    // Being at a result is not enough: while dice are still being added the set is incomplete,
    // which matters most for the Add trigger.
    bool done = rig_.RunUntil([&] { return AtResult() && !main().isAddingDice; }, settings_.stuckSeconds);
    // The table puts back any die that leaves it; the roll then waits for that die.
    report_.escaped += PutBackCount() - putBack;
    if (!done) {
      ++report_.stuck;
      if (settings_.verbose) Describe("stuck");
      Recover();
    } else {
      report_.settleSeconds.push_back(rig_.now() - released);
      AddTravel(start);
      CountFaces();
      if (settings_.watchSeconds > 0.0f) WatchAfterResult();
    }
  }

  void HoldRollButton() {
    main().gameObject().SendMessage("OnPushRollBtn");
    std::uniform_real_distribution<float> hold(kHoldMin, kHoldMax);
    float until = rig_.now() + hold(draws_);
    while (rig_.now() < until) rig_.Step();
    main().gameObject().SendMessage("OnReleaseRollBtn");
  }

  void AddSetAgain() {
    main().RemoveDiceAll();
    // One frame between removing and creating, so the removal gets a step of its own before the
    // new set starts; Recover does the same.
    rig_.Step();
    main().StartCreateDiceSet(settings_.set);
  }

  int PutBackCount() { return rig_.parts().guard ? rig_.parts().guard->putBackCount() : 0; }

  // A missing die still gets an entry, the zero vector, so that an index means the same die here
  // as in the dice list.
  std::vector<engine::Vector3> Positions() {
    std::vector<engine::Vector3> positions;
    for (const auto& data : main().CurrentDice().DiceList()) {
      positions.push_back(data->GetDie() ? data->GetDie()->transform().position() : engine::Vector3::zero());
    }
    return positions;
  }

  // How far across the table each die went, from its release to its place at the result.
  void AddTravel(const std::vector<engine::Vector3>& start) {
    // Only x and z count, so height is ignored: a die going from x 1, z 2 to x 4, z 6 has
    // travelled 5. If the two lists differ in length, the surplus is left out.
    std::vector<engine::Vector3> end = Positions();
    for (std::size_t i = 0; i < start.size() && i < end.size(); ++i) {
      report_.travel.push_back(std::hypot(end[i].x - start[i].x, end[i].z - start[i].z));
    }
  }

  void WatchAfterResult() {
    // Compares the faces at the result with those after the watch time, to find dice that turned
    // over once their result was already shown.
    std::vector<int> shown = Faces();
    float until = rig_.now() + settings_.watchSeconds;
    while (rig_.now() < until) rig_.Step();
    // A die that reads no face now is still moving: its face is the one it settles on.
    rig_.RunUntil([&] { return main().CurrentDice().CheckFixed(); }, settings_.stuckSeconds);
    std::size_t index = 0;
    for (const auto& data : main().CurrentDice().DiceList()) {
      int now = data->GetDie() ? data->GetDie()->value : 0;
      if (index < shown.size() && now != shown[index]) {
        ++report_.changed;
        if (settings_.verbose) {
          engine::Vector3 p = data->GetDie()->transform().position();
          std::fprintf(stderr, "changed at %.2f s: die %zu (%s) at (%.2f %.2f %.2f) showed %d, now %d\n", rig_.now(), index,
                       DiceSim::KindName(data->ResourceData()).c_str(), p.x, p.y, p.z, shown[index], now);
        }
      }
      ++index;
    }
  }

  void Describe(const char* what) {
    std::fprintf(stderr, "%s at %.2f s:\n", what, rig_.now());
    for (const auto& data : main().CurrentDice().DiceList()) {
      Die* die = data->GetDie();
      if (!die) continue;
      auto* body = die->gameObject().GetComponent<engine::Rigidbody>();
      engine::Vector3 p = die->transform().position();
      engine::Vector3 up = die->localHitNormalized;
      std::fprintf(stderr, "  %s at (%.2f %.2f %.2f) v %.3f w %.3f value %d rest %d top (%.2f %.2f %.2f)\n",
                   DiceSim::KindName(data->ResourceData()).c_str(), p.x, p.y, p.z, body->velocity().magnitude(),
                   body->angularVelocity().magnitude(), die->value, die->IsRoolEnd(), up.x, up.y, up.z);
      // Lists whatever lies within 0.7 units of the die's centre, so a close neighbour can appear
      // without real contact.
      for (engine::Collider* near : rig_.parts().physics->OverlapSphere(p, 0.7f)) {
        std::fprintf(stderr, "    touching %s (%s)\n", near->gameObject().name.c_str(),
                     near->gameObject().activeInHierarchy() ? "active" : "inactive");
      }
    }
  }

  void FlickAll() {
    std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
    // The dice are collected first, so the controller's list is not being walked while it handles
    // the flicks.
    std::vector<engine::GameObject*> dice;
    for (const auto& data : main().CurrentDice().DiceList()) {
      if (Die* die = data->GetDie()) dice.push_back(&die->gameObject());
    }
    for (engine::GameObject* die : dice) {
      // A random direction in the plane of the table, with equal strength for each die: a quarter
      // turn gives about (0, 0, 2).
      float a = angle(draws_);
      main().FlickRollDie(die, engine::Vector3(std::cos(a), 0.0f, std::sin(a)) * kFlickStrength);
    }
  }

  void CountFaces() {
    std::vector<int> faces = Faces();
    std::size_t index = 0;
    for (const auto& data : main().CurrentDice().DiceList()) {
      std::string kind = DiceSim::KindName(data->ResourceData());
      std::vector<std::int64_t>& counts = report_.faces[kind];
      std::size_t sides = static_cast<std::size_t>(FacesOf(data->ResourceData().type));
      // Resizing a list that already has this length leaves its counts alone; a new kind starts
      // with zeros.
      counts.resize(sides);
      int face = faces[index];
      // Faces run from 1 to the number of sides and are stored one lower. A missing die reads 0
      // and ends up as unread, so the branch below can rely on the die being there.
      if (face >= 1 && face <= static_cast<int>(sides)) {
        ++counts[static_cast<std::size_t>(face - 1)];
        CountPair(kind, sides, index, face);
        CheckTop(*data->GetDie());
      } else {
        ++report_.unread;
        if (settings_.verbose) Describe("unread");
      }
      ++index;
    }
    // Replaced only after the loop, because CountPair still needs the previous faces, and copied
    // before the list is moved into the report.
    lastFaces_ = faces;
    report_.sequence.push_back(std::move(faces));
  }

  // The face read must be the one nearest to up by the die's rotation; one leaning far off it
  // is counted only when knocking it could not lay it flat.
  void CheckTop(const Die& die) {
    ++report_.counted;
    if (die.value != NearestFaceToUp(die)) {
      ++report_.misread;
      if (settings_.verbose) Describe("misread");
    }
    if (die.TiltDegrees() > Die::kLeanDegrees) {
      ++report_.leaning;
      report_.greatestLean = std::max(report_.greatestLean, die.TiltDegrees());
    }
  }

  static int NearestFaceToUp(const Die& die) {
    // Turns the world's up direction into the die's own frame, where the face directions are
    // fixed, so one rotation serves all sides.
    engine::Vector3 up = engine::Quaternion::Inverse(die.transform().rotation()) * engine::Vector3::up();
    int nearest = 0;
    // Below any possible cosine, so the first side is always taken. Sides are numbered from 1, and
    // a direction of practically zero length marks the end; a die without sides gives 0.
    float best = -2.0f;
    for (int side = 1;; ++side) {
      engine::Vector3 direction = die.HitVector(side);
      if (direction.sqrMagnitude() < 1e-10f) break;
      float cosine = engine::Vector3::Dot(direction.normalized(), up);
      if (cosine > best) {
        best = cosine;
        nearest = side;
      }
    }
    return nearest;
  }

  // Rows are the previous face and columns the present one: a 3 followed by a 5 adds to row 2,
  // column 4. If the die had no valid face last time, nothing is counted.
  void CountPair(const std::string& kind, std::size_t sides, std::size_t index, int face) {
    int last = index < lastFaces_.size() ? lastFaces_[index] : 0;
    if (last < 1 || last > static_cast<int>(sides)) return;
    std::vector<std::vector<std::int64_t>>& pairs = report_.pairs[kind];
    pairs.resize(sides, std::vector<std::int64_t>(sides, 0));
    ++pairs[static_cast<std::size_t>(last - 1)][static_cast<std::size_t>(face - 1)];
  }

  std::vector<int> Faces() {
    std::vector<int> faces;
    for (const auto& data : main().CurrentDice().DiceList()) faces.push_back(data->GetDie() ? data->GetDie()->value : 0);
    return faces;
  }

  // Puts the set back on the table afresh and waits for its first result.
  void Recover() {
    // With no dice and the controller in its default state there is nothing to clear, and only the
    // wait below is done.
    if (!main().CurrentDice().DiceList().empty() || main().state != DiceMain::STATE::DEFAULT) {
      main().StopAllTasks();
      main().RemoveDiceAll();
      rig_.Step();
      main().StartCreateDiceSet(settings_.set);
    }
    rig_.RunUntil([&] { return AtResult() && !main().isAddingDice; }, kBuildSeconds);
    // The next roll's pairs start from this fresh set and not from the faces before a stuck roll.
    lastFaces_ = Faces();
  }

  const DiceSim::Settings& settings_;
  DiceSim::Report& report_;
  TableRig rig_;
  std::mt19937 draws_;
  std::vector<int> lastFaces_;  // each die's face at the last result, 0 for none
};

}  // namespace

// This name is the key for the face counts and pairs, so percent dice are tallied apart from
// ordinary dice of the same type.
std::string DiceSim::KindName(const DiceResourceData& data) {
  std::string name(ToString(data.type));
  if (data.IsPercentDice()) name += "x10";
  return name;
}

DiceSim::Report DiceSim::Run(const Settings& settings) {
  Report report;
  Roller roller(settings, report);
  roller.RunAll();
  return report;
}
