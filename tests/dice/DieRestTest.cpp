// Dice of every kind lying still on the floor are read by their own top-down probe; the
// baked models put every face where the die expects it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/DicePrefabs.h"
#include "catalog/DiceResourceData.h"
#include "catalog/DiceResourceManager.h"
#include "dice/Die.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/host/FrameLoop.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"

namespace {

using TYPE = DiceResourceData::TYPE;

constexpr float kDt = 1.0f / 60.0f;
constexpr float kSpacing = 3.0f;

struct KindCase {
  TYPE type;
  int faces;
};

const KindCase kKinds[] = {{TYPE::d4, 4},   {TYPE::d6, 6},   {TYPE::d8, 8},
                           {TYPE::d10, 10}, {TYPE::d12, 12}, {TYPE::d20, 20}};

class DieRestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PhysicsWorld::Install(scene);
    ASSERT_EQ(RegisterDicePrefabs(options), 6) << "the baked models are missing: build dice_assets";
    engine::GameObject& floor = scene.CreateGameObject("Floor");
    floor.AddComponent<engine::PlaneCollider>();
    manager = scene.CreateGameObject("DiceResourceManager").AddComponent<DiceResourceManager>();
  }

  // A die of the kind lying with face `face` up at x, dropped from just above the floor.
  Die* Lay(TYPE type, int face, float x) {
    Die* die = manager->InstacitateDice({type, DiceResourceData::MAT_TYPE::normal, DiceResourceData::COLOR::white,
                                         DiceResourceData::FONT_TYPE::number});
    engine::Vector3 up = die->HitVector(face).normalized();
    die->transform().SetRotation(engine::Quaternion::FromToRotation(up, engine::Vector3::up()));
    die->transform().SetPosition({x, options.dieRadius * 1.02f, 0.0f});
    return die;
  }

  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kDt) engine::FrameLoop::Step(scene, kDt);
  }

  engine::Scene scene{9};
  DicePrefabOptions options;
  DiceResourceManager* manager = nullptr;
};

TEST_F(DieRestTest, EveryFaceOfEveryKindReadsItsNumberAtRest) {
  for (const KindCase& kind : kKinds) {
    std::vector<Die*> dice;
    for (int face = 1; face <= kind.faces; ++face) dice.push_back(Lay(kind.type, face, face * kSpacing));
    Run(1.5f);
    for (int face = 1; face <= kind.faces; ++face) {
      Die* die = dice[static_cast<std::size_t>(face - 1)];
      EXPECT_EQ(die->value, face) << ToString(kind.type) << " face " << face;
      EXPECT_TRUE(die->IsRoolEnd()) << ToString(kind.type) << " face " << face;
      scene.Destroy(&die->gameObject());
    }
    Run(kDt);
  }
}

TEST_F(DieRestTest, TheModelsFacesLieInTheDirectionsTheDieReads) {
  for (const KindCase& kind : kKinds) {
    Die* die = Lay(kind.type, 1, 0.0f);
    std::shared_ptr<engine::Mesh> mesh = engine::Mesh::Load(std::string("Models/") + std::string(ToString(kind.type)));
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->faces.size(), static_cast<std::size_t>(kind.faces)) << ToString(kind.type);
    for (const engine::Mesh::Face& face : mesh->faces) {
      engine::Vector3 expected = die->HitVector(face.value).normalized();
      EXPECT_LT(engine::Vector3::Angle(face.normal, expected), 6.0f) << ToString(kind.type) << " face " << face.value;
    }
    scene.Destroy(&die->gameObject());
  }
}

TEST_F(DieRestTest, RestIsReportedOnTheSixthStillFrame) {
  Die* die = Lay(TYPE::d6, 3, 0.0f);
  die->transform().SetPosition({0.0f, 2.0f, 0.0f});  // a short fall first
  engine::FrameLoop::Step(scene, kDt);
  ASSERT_FALSE(die->IsRoolEnd()) << "falling";
  int stillFrames = 0;
  for (int frame = 0; frame < 300 && !die->IsRoolEnd(); ++frame) {
    engine::FrameLoop::Step(scene, kDt);
    stillFrames = die->value != 0 ? stillFrames + 1 : 0;
    if (stillFrames > 0 && stillFrames < 6) {
      EXPECT_FALSE(die->IsRoolEnd()) << "still frame " << stillFrames;
    }
  }
  EXPECT_TRUE(die->IsRoolEnd());
  EXPECT_EQ(stillFrames, 6);
  EXPECT_EQ(die->value, 3);
}

TEST_F(DieRestTest, ADieHeldTiltedOnAnEdgeReadsNothingAndNeverRests) {
  Die* die = Lay(TYPE::d6, 5, 0.0f);
  die->gameObject().GetComponent<engine::Rigidbody>()->isKinematic = true;
  die->transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, 45.0f));
  die->transform().SetPosition({0.0f, 1.0f, 0.0f});
  Run(0.5f);
  EXPECT_EQ(die->value, 0);
  EXPECT_FALSE(die->IsRoolEnd());
}

// A die still without a face (here held in the air at 45 degrees, with nothing to tip it)
// is knocked free after a still second: the roll waiting for it would otherwise never end.
TEST_F(DieRestTest, ADieStillWithoutAFaceIsKnockedFreeAfterASecond) {
  engine::PhysicsWorld::Of(scene)->gravity = engine::Vector3::zero();
  Die* die = Lay(TYPE::d6, 5, 0.0f);
  die->transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, 45.0f));
  die->transform().SetPosition({0.0f, 3.0f, 0.0f});
  auto* body = die->gameObject().GetComponent<engine::Rigidbody>();
  body->angularDrag = 0.0f;
  int frame = 0;
  while (frame < 120 && body->angularVelocity().magnitude() < 1.0f) {
    engine::FrameLoop::Step(scene, kDt);
    ++frame;
    if (frame < 60) {
      ASSERT_EQ(die->value, 0);
      ASSERT_LT(body->angularVelocity().magnitude(), 0.01f) << "left alone for a second, frame " << frame;
    }
  }
  EXPECT_EQ(frame, 60) << "knocked on the sixtieth still frame";
  EXPECT_NEAR(body->angularVelocity().y, 0.0f, 1e-3f) << "about a level axis";
}

// A die still on a face but leaning 21 degrees off it (as on another die) is knocked on its
// thirtieth still frame, and does not count as at rest before.
TEST_F(DieRestTest, ADieLeaningOnItsFaceIsKnockedAfterAStillHalfSecond) {
  engine::PhysicsWorld::Of(scene)->gravity = engine::Vector3::zero();
  Die* die = Lay(TYPE::d20, 20, 0.0f);
  die->transform().SetRotation(engine::Quaternion::AngleAxis(21.0f, engine::Vector3::forward()) *
                               die->transform().rotation());
  die->transform().SetPosition({0.0f, 3.0f, 0.0f});
  auto* body = die->gameObject().GetComponent<engine::Rigidbody>();
  body->angularDrag = 0.0f;
  int frame = 0;
  while (frame < 60 && body->angularVelocity().magnitude() < 1.0f) {
    engine::FrameLoop::Step(scene, kDt);
    ++frame;
    ASSERT_FALSE(die->IsRoolEnd()) << "frame " << frame;
    if (frame < 30) {
      ASSERT_EQ(die->value, 20);
    }
  }
  EXPECT_EQ(frame, 30) << "knocked on the thirtieth still frame";
}

struct TiltCase {
  float degrees;
  int restFrame;  // the still frame on which the die first counts as at rest
};

class DieTiltTest : public DieRestTest, public ::testing::WithParamInterface<TiltCase> {};

// A die held still off the face it reads reads that face at once. Lying on its face it rests
// on the sixth frame; up to 15 degrees off (balanced on an edge) only after half a second,
// long enough for a balance that will tip to show it; leaning farther it is knocked after
// each still half second, twice, and counts only after a third (held here, so no knock
// lays it flat).
TEST_P(DieTiltTest, ADieTiltedOffItsFaceRestsOnlyAfterAStillHalfSecond) {
  TiltCase tilt = GetParam();
  Die* die = Lay(TYPE::d20, 20, 0.0f);
  die->gameObject().GetComponent<engine::Rigidbody>()->isKinematic = true;
  die->transform().SetRotation(engine::Quaternion::AngleAxis(tilt.degrees, engine::Vector3::forward()) *
                               die->transform().rotation());
  die->transform().SetPosition({0.0f, 1.0f, 0.0f});
  die->PushVerdict(true);  // as after a throw: the window starts from a moving frame
  int restFrame = 0;
  for (int frame = 1; frame <= 120 && restFrame == 0; ++frame) {
    engine::FrameLoop::Step(scene, kDt);
    EXPECT_EQ(die->value, 20) << "frame " << frame;
    if (die->IsRoolEnd()) restFrame = frame;
  }
  EXPECT_EQ(restFrame, tilt.restFrame) << tilt.degrees << " degrees";
}

INSTANTIATE_TEST_SUITE_P(Tilts, DieTiltTest,
                         ::testing::Values(TiltCase{0.0f, 6}, TiltCase{8.0f, 6}, TiltCase{12.0f, 30},
                                           TiltCase{21.0f, 90}),
                         [](const ::testing::TestParamInfo<TiltCase>& tiltCase) {
                           return std::to_string(static_cast<int>(tiltCase.param.degrees)) + "Degrees";
                         });

}  // namespace
