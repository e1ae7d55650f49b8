// Face reading from a die's top direction, and the six-frame rest window.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dice/Die.h"
#include "dice/Die_d10.h"
#include "dice/Die_d12.h"
#include "dice/Die_d20.h"
#include "dice/Die_d4.h"
#include "dice/Die_d6.h"
#include "dice/Die_d8.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

namespace {

// Checks how a die turns the direction of its top into a face number, and how it decides that it
// has come to rest. A table of the six kinds lets the same loops run over each of them. The tests
// write the top direction straight into the die, ask for the value and compare, so no physics is
// involved. Rest is tested in the same way, by pushing verdicts for single frames into the die's
// window.
struct KindCase {
  std::string name;
  int faces;
  std::function<Die*(engine::GameObject&)> add;
};

// Wraps the typed component call in a function returning the base pointer, so that different die
// classes fit in one table.
template <class T>
std::function<Die*(engine::GameObject&)> Adder() {
  return [](engine::GameObject& object) -> Die* { return object.AddComponent<T>(); };
}

// Other tests pick kinds by position, with 1 for the d6 and 5 for the d20, so a change of order
// here would make them test the wrong die.
std::vector<KindCase> Kinds() {
  return {{"d4", 4, Adder<Die_d4>()},    {"d6", 6, Adder<Die_d6>()},    {"d8", 8, Adder<Die_d8>()},
          {"d10", 10, Adder<Die_d10>()}, {"d12", 12, Adder<Die_d12>()}, {"d20", 20, Adder<Die_d20>()}};
}

class DieFaceTest : public ::testing::Test {
 protected:
  Die* Make(const KindCase& kind) { return kind.add(scene.CreateGameObject(kind.name)); }
  engine::Scene scene{7};
};

TEST_F(DieFaceTest, EveryFaceOfEveryKindReadsItsNumber) {
  for (const KindCase& kind : Kinds()) {
    Die* die = Make(kind);
    for (int face = 1; face <= kind.faces; ++face) {
      die->localHitNormalized = die->HitVector(face).normalized();
      die->GetValue();
      EXPECT_EQ(die->value, face) << kind.name << " face " << face;
    }
    // Numbers just outside the range, on both sides, give the zero vector and not a neighbouring
    // face's direction.
    EXPECT_EQ(die->HitVector(kind.faces + 1), engine::Vector3::zero()) << kind.name;
    EXPECT_EQ(die->HitVector(0), engine::Vector3::zero()) << kind.name;
  }
}

TEST_F(DieFaceTest, OppositeFacesPairUpSoThatEveryRestingFaceIsReadable) {
  // The face on the floor is opposite the face read; these pairs are the kinds' numbering.
  struct Pairs {
    std::size_t kind;
    std::function<int(int)> opposite;
  };
  std::vector<KindCase> kinds = Kinds();
  // The d10 has no single sum for its pairs: 1 to 8 add up to 9, while 9 and 10 face each other.
  // Entry 0 only fills the place so that a face number can be the index.
  const int tenPairs[] = {0, 8, 7, 6, 5, 4, 3, 2, 1, 10, 9};
  // The list starts at position 1 because the d4 has no opposite faces: a tetrahedron has a corner
  // across from each face.
  std::vector<Pairs> pairs = {{1, [](int n) { return 7 - n; }},
                              {2, [](int n) { return 9 - n; }},
                              {3, [&](int n) { return tenPairs[n]; }},
                              {4, [](int n) { return 13 - n; }},
                              {5, [](int n) { return 21 - n; }}};
  for (const Pairs& pair : pairs) {
    const KindCase& kind = kinds[pair.kind];
    Die* die = Make(kind);
    for (int face = 1; face <= kind.faces; ++face) {
      engine::Vector3 a = die->HitVector(face);
      engine::Vector3 b = die->HitVector(pair.opposite(face));
      // Opposite directions should cancel on each axis. The vectors are compared as stored,
      // without normalizing, so a small tolerance is allowed.
      EXPECT_NEAR(a.x, -b.x, 0.1f) << kind.name << " " << face;
      EXPECT_NEAR(a.y, -b.y, 0.1f) << kind.name << " " << face;
      EXPECT_NEAR(a.z, -b.z, 0.1f) << kind.name << " " << face;
    }
  }
}

TEST_F(DieFaceTest, ADieLeaningBetweenFacesReadsNothing) {
  Die* d6 = Make(Kinds()[1]);
  // Normalized, this is about (0.71, 0.71, 0). Either face is then 0.71 off on one axis, beyond
  // the 0.45 limit, so neither matches and the value is 0.
  d6->localHitNormalized = engine::Vector3(1.0f, 1.0f, 0.0f).normalized();  // on the edge of 4 and 5
  d6->GetValue();
  EXPECT_EQ(d6->value, 0);
  // Normalized, this is about (0.94, 0.33, 0). It is 0.06 and 0.33 away from face 4, both inside
  // the limit, so the lean is still read.
  d6->localHitNormalized = engine::Vector3(1.0f, 0.35f, 0.0f).normalized();  // tilted 19 degrees
  d6->GetValue();
  EXPECT_EQ(d6->value, 4);
}

TEST_F(DieFaceTest, TheMatchBoxIsStrictOnEveryAxis) {
  Die* d6 = Make(Kinds()[1]);
  EXPECT_TRUE(d6->valid(0.44f, 0.0f));
  // The difference must be strictly below 0.45 in either direction, so a value exactly on the
  // limit fails. The last two checks repeat this around 1: 0.56 is 0.44 away and passes, 0.55 is
  // 0.45 away and fails.
  EXPECT_FALSE(d6->valid(0.45f, 0.0f));
  EXPECT_FALSE(d6->valid(-0.45f, 0.0f));
  EXPECT_TRUE(d6->valid(0.56f, 1.0f));
  EXPECT_FALSE(d6->valid(0.55f, 1.0f));
}

TEST_F(DieFaceTest, TheClosestFaceWinsWhenTwoBoxesOverlap) {
  // The d20's face boxes overlap: a direction between faces 8 and 16 goes to the nearer one.
  Die* d20 = Make(Kinds()[5]);
  engine::Vector3 eight = d20->HitVector(8).normalized();
  engine::Vector3 sixteen = d20->HitVector(16).normalized();
  // The 0.6 and 0.4 weights put the direction a little nearer to face 8. Swapping them below must
  // change the answer to 16, so the result cannot come from the order in which faces are tried.
  d20->localHitNormalized = (eight * 0.6f + sixteen * 0.4f).normalized();
  d20->GetValue();
  EXPECT_EQ(d20->value, 8);
  d20->localHitNormalized = (eight * 0.4f + sixteen * 0.6f).normalized();
  d20->GetValue();
  EXPECT_EQ(d20->value, 16);
}

// Wherever a die lying or leaning on a face points its top (within 25 degrees of a face),
// the face read is the one nearest to up by angle. The summed differences of the
// coordinates can prefer a farther face: a d20 leaning 20 degrees from face 6 read 14,
// 24 degrees away.
TEST_F(DieFaceTest, TheFaceReadIsTheOneNearestToUp) {
  const float withinCosine = std::cos(25.0f * 3.14159265f / 180.0f);
  // The fixed seed gives the same directions on each run, so a failure can be repeated.
  engine::Random random(11);
  for (const KindCase& kind : Kinds()) {
    Die* die = Make(kind);
    int checked = 0;
    for (int sample = 0; sample < 20000; ++sample) {
      engine::Vector3 top = random.onUnitSphere();
      int nearest = 1;
      // A cosine is at least -1, so starting at -2 lets the first face replace it.
      float nearestCosine = -2.0f;
      for (int face = 1; face <= kind.faces; ++face) {
        float cosine = engine::Vector3::Dot(die->HitVector(face).normalized(), top);
        if (cosine > nearestCosine) {
          nearest = face;
          nearestCosine = cosine;
        }
      }
      // Directions more than 25 degrees from the nearest face are skipped, as a die may rightly
      // read nothing there.
      if (nearestCosine < withinCosine) continue;
      ++checked;
      die->localHitNormalized = top;
      die->GetValue();
      ASSERT_EQ(die->value, nearest) << kind.name << " at (" << top.x << ", " << top.y << ", " << top.z << ")";
    }
    // Guards against an empty pass: if nearly every sample were skipped, the loop would prove
    // nothing.
    EXPECT_GT(checked, 1000) << kind.name;
  }
}

TEST_F(DieFaceTest, APlainDieReadsNoFace) {
  Die* plain = scene.CreateGameObject("plain").AddComponent<Die>();
  plain->localHitNormalized = engine::Vector3::up();
  plain->GetValue();
  // The base class has no faces of its own, so even a straight upward direction gives 0.
  EXPECT_EQ(plain->value, 0);
}

TEST_F(DieFaceTest, RestNeedsSixStillFramesInARow) {
  Die* die = Make(Kinds()[1]);
  EXPECT_TRUE(die->IsRoolEnd()) << "a fresh window is all still";
  // True means that the die moved in that frame. The window holds six verdicts, so this one still
  // blocks rest after five still frames and drops out with the sixth.
  die->PushVerdict(true);
  for (int frame = 1; frame <= 5; ++frame) {
    die->PushVerdict(false);
    EXPECT_FALSE(die->IsRoolEnd()) << "still frame " << frame;
  }
  die->PushVerdict(false);
  EXPECT_TRUE(die->IsRoolEnd());
  die->PushVerdict(true);
  // A single moving frame ends the rest at once, and six still frames are needed again.
  EXPECT_FALSE(die->IsRoolEnd());
}

}  // namespace
