// Cost of the physics step with many six-sided dice thrown about in a closed box, at the
// table's scale (dice of radius 0.5, a 6 x 9 x 6 arena, walls 1 thick). One iteration is
// one frame at 60 frames per second: two fixed steps of 1/120 s. The dice are thrown again
// every 1.5 simulated seconds so that they stay in flight; "settled" measures them at rest.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/RayHit.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::Vector3;

constexpr float kStep = 1.0f / 120.0f;
constexpr int kStepsPerFrame = 2;
constexpr int kFramesPerThrow = 90;
constexpr float kWidth = 6.0f;
constexpr float kDepth = 9.0f;
constexpr float kHeight = 6.0f;
constexpr float kWall = 1.0f;
constexpr float kDieRadius = 0.5f;

std::vector<Vector3> UnitCubeCorners() {
  float h = 1.0f / std::sqrt(3.0f);  // a cube whose corners lie on the unit sphere
  std::vector<Vector3> points;
  for (float x : {-h, h})
    for (float y : {-h, h})
      for (float z : {-h, h}) points.push_back({x, y, z});
  return points;
}

void AddWall(engine::Scene& scene, Vector3 position, Vector3 size) {
  engine::GameObject& wall = scene.CreateGameObject("Wall");
  wall.layer = 10;
  wall.transform().localPosition = position;
  auto* box = wall.AddComponent<engine::BoxCollider>();
  box->size = size;
  box->material = {0.2f, 0.2f, 0.3f};
}

struct Table {
  engine::Scene scene{42};
  engine::PhysicsWorld& world = engine::PhysicsWorld::Install(scene);
  std::vector<engine::Rigidbody*> dice;

  explicit Table(int count) {
    world.gravity = {0, -5.5f, 0};
    engine::GameObject& floor = scene.CreateGameObject("Floor");
    floor.layer = 11;
    floor.AddComponent<engine::PlaneCollider>()->material = {0.5f, 0.5f, 0.1f};
    float halfWidth = kWidth * 0.5f + kWall * 0.5f;
    float halfDepth = kDepth * 0.5f + kWall * 0.5f;
    float outerWidth = kWidth + 2 * kWall;
    AddWall(scene, {-halfWidth, kHeight * 0.5f, 0}, {kWall, kHeight + kWall, kDepth + 2 * kWall});
    AddWall(scene, {halfWidth, kHeight * 0.5f, 0}, {kWall, kHeight + kWall, kDepth + 2 * kWall});
    AddWall(scene, {0, kHeight * 0.5f, -halfDepth}, {outerWidth, kHeight + kWall, kWall});
    AddWall(scene, {0, kHeight * 0.5f, halfDepth}, {outerWidth, kHeight + kWall, kWall});
    AddWall(scene, {0, kHeight + kWall * 0.5f, 0}, {outerWidth, kWall, kDepth + 2 * kWall});

    std::vector<Vector3> corners = UnitCubeCorners();
    engine::GameObject& root = scene.CreateGameObject("RootDice");
    for (int i = 0; i < count; ++i) {
      engine::GameObject& die = scene.CreateGameObject("d6", &root.transform());
      die.layer = 8;
      die.transform().localScale = Vector3::one() * kDieRadius;
      // A loose grid, five layers deep at most.
      int column = i % 8;
      int row = (i / 8) % 12;
      int level = i / 96;
      die.transform().localPosition = {-2.6f + column * 0.75f, 0.5f + level * 1.1f, -4.0f + row * 0.72f};
      auto* body = die.AddComponent<engine::Rigidbody>();
      body->mass = 10.0f;
      body->drag = 0.05f;
      body->angularDrag = 0.1f;
      body->maxAngularVelocity = 30.0f;
      auto* hull = die.AddComponent<engine::MeshCollider>();
      hull->SetConvexPoints(corners);
      hull->material = {0.35f, 0.35f, 0.15f};
      dice.push_back(body);
    }
  }

  // The table's release: an upward throw in a random direction with spin.
  void Throw() {
    engine::Random& random = scene.random();
    for (engine::Rigidbody* body : dice) {
      Vector3 direction{random.Range(-1.0f, 1.0f), random.Range(0.5f, 0.7f), random.Range(-1.0f, 1.0f)};
      body->AddForce(direction.normalized() * 50.0f, engine::ForceKind::Impulse);
      body->AddTorque(Vector3(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)) * 25.0f,
                      engine::ForceKind::Impulse);
    }
  }

  void Frame() {
    for (int i = 0; i < kStepsPerFrame; ++i) {
      scene.RunFixedStep(kStep);
      scene.EndFrame();
    }
  }
};

void RecordFrames(benchmark::State& state, Table& table, bool rethrow) {
  double worst = 0.0;
  double total = 0.0;
  long frames = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    if (rethrow && frames % kFramesPerThrow == 0) table.Throw();
    table.Frame();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    worst = std::max(worst, seconds);
    total += seconds;
    ++frames;
  }
  state.counters["mean_ms"] = frames ? total / static_cast<double>(frames) * 1e3 : 0.0;
  state.counters["worst_ms"] = worst * 1e3;
  state.counters["awake"] = table.world.awakeBodyCount();
}

void BM_DiceInFlight(benchmark::State& state) {
  Table table(static_cast<int>(state.range(0)));
  table.Throw();
  for (int i = 0; i < 30; ++i) table.Frame();  // past the first contacts of the grid
  RecordFrames(state, table, true);
}

void BM_DiceSettled(benchmark::State& state) {
  Table table(static_cast<int>(state.range(0)));
  table.Throw();
  for (int i = 0; i < 60 * 20; ++i) table.Frame();  // long enough for every island to fall asleep
  RecordFrames(state, table, false);
}

// The face probe every die makes every frame: a ray straight down at its own collider.
void BM_OwnColliderRaycast(benchmark::State& state) {
  Table table(100);
  table.Throw();
  for (int i = 0; i < 60; ++i) table.Frame();
  std::vector<engine::Collider*> colliders;
  for (engine::Rigidbody* body : table.dice) colliders.push_back(body->gameObject().GetComponent<engine::Collider>());
  int hits = 0;
  for (auto _ : state) {
    for (engine::Collider* collider : colliders) {
      engine::Transform& transform = collider->transform();
      float reach = transform.localScale.magnitude();
      engine::RayHit hit;
      hits += collider->Raycast(transform.position() + Vector3::up() * (2 * reach), Vector3::down(), 3 * reach, hit);
    }
  }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations() * static_cast<long>(colliders.size()));
}

BENCHMARK(BM_OwnColliderRaycast)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DiceInFlight)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(900);
BENCHMARK(BM_DiceSettled)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
