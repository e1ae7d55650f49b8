#pragma once

#include <vector>

#include "app/DicePrefabs.h"
#include "engine/core/Vector3.h"
#include "engine/physics/PhysicsMaterial.h"

class DiceCameraTexture;
class DiceArena;
class DiceArenaGuard;
class DiceMain;
class DiceResourceManager;
class DiceSoundManager;
namespace engine {
class GameObject;
class PhysicsWorld;
class Scene;
}  // namespace engine

// The physics layers of the table.
struct TableLayers {
  static constexpr int kDice = 8;
  static constexpr int kBarrier = 9;
  static constexpr int kWall = 10;
  static constexpr int kGround = 11;
};

// Tuning of the table: the controller's values, the arena and its physics. Throw strengths
// and mass are the design's; gravity and drag are tuned so that a roll of one die settles
// in about 1.1 to 1.6 s (d6 to d12) from release to result, measured with dice-sim.
struct TableSceneOptions {
  float forcePower = 50.0f;
  float rotPower = 50.0f;
  // Linear and angular drag well above the design's 0.05 and 0.1: without them the round
  // kinds (d12, d20) roll on for 3 s and more.
  float drag = 1.0f;
  float dragAngler = 3.0f;
  float mass = 10.0f;
  float flickForcePower = 500.0f;

  // The dice are about half a unit across; a strong gravity keeps their flight short.
  // Held dice still hop in place, kicked up by their spin.
  engine::Vector3 gravity{0.0f, -35.0f, 0.0f};
  // Two physics steps per frame at 60 frames per second: at one step a sharp d4 tip slipped
  // through the floor about once in 7,000 rolls; at 1/120 s no die of any kind did in
  // 20,000 rolls each.
  float fixedTimeStep = 1.0f / 120.0f;
  int solverIterations = 10;
  // Inner size of the box the dice roll in as built: x across the screen, z up the screen,
  // y height. The table's view refits the floor to the dice and the screen.
  float arenaWidth = 10.0f;
  float arenaDepth = 15.0f;
  float arenaHeight = 6.0f;
  // Height above the floor where new dice appear before they are thrown.
  float dropHeight = 1.5f;
  // With the dice's 0.05 the floor holds a die at (0.6 + 0.05) / 2 = 0.325, as before the
  // dice were made more slippery against each other (see DicePrefabOptions::surface).
  engine::PhysicsMaterial floorSurface{0.6f, 0.6f, 0.1f};
  // Walls without friction (the minimum of the two surfaces wins), so a die cannot hang on
  // a wall; and a slippery skirt of floor along each wall, so a die that comes to lean on a
  // wall slides its foot out and falls flat instead of staying cocked.
  engine::PhysicsMaterial wallSurface{0.0f, 0.0f, 0.3f, engine::PhysicsMaterialCombine::Minimum};
  engine::PhysicsMaterial skirtSurface{0.0f, 0.0f, 0.1f, engine::PhysicsMaterialCombine::Minimum};
  float skirtWidth = 0.6f;
  DicePrefabOptions dice;
  // Radius of the barrier sphere around a thrown die, as a share of the die's radius.
  // Larger than the die, so a die in its barrier phase never reaches a wall to lean on.
  // The sphere is a guard on the die's body (engine::SphereGuard), tested against the walls
  // each physics step, with no shape in the broadphase. It was a body of its own held by a
  // fixed joint: that cost 1.6 times the dice's own physics, and the barrier body, turning
  // at most 7 rad/s where its die turns at 30, dragged on the spin through the joint: in
  // piles of 100 d6 faces 2 and 5 came up 3.7 % too rarely (p < 1e-6 over 80,000 dice). As a
  // second shape of the die's body its larger broadphase box made the table frame 1.3-1.4
  // times the dice's own physics.
  float barrierScale = 1.0f;
  // How long the camera permission request waits for the user's answer. A person needs
  // several seconds to read and answer a system prompt; a shorter wait would drop a
  // grant that comes late and leave the camera trigger off.
  float cameraPermissionTimeOut = 60.0f;
};

// What the builder made, for the program, tests and tools to wire and inspect.
struct TableSceneParts {
  DiceMain* main = nullptr;
  DiceResourceManager* resourceManager = nullptr;
  DiceSoundManager* sound = nullptr;  // null when the scene had one already
  DiceCameraTexture* camera = nullptr;
  engine::PhysicsWorld* physics = nullptr;
  DiceArena* arena = nullptr;
  DiceArenaGuard* guard = nullptr;  // puts back any die found outside the arena
  engine::GameObject* rootDice = nullptr;
  engine::GameObject* floor = nullptr;
  engine::GameObject* wallLeft = nullptr;
  engine::GameObject* wallRight = nullptr;
  engine::GameObject* wallNear = nullptr;
  engine::GameObject* wallFar = nullptr;
  engine::GameObject* ceiling = nullptr;
  std::vector<engine::GameObject*> skirts;
};

// Builds the dice table: physics, the closed arena (floor, four walls in their mounts with
// their skirts and rims, ceiling, felt), the die and barrier templates, the resource
// manager, the settings store and the sound manager when the scene has none (effects
// switched on), the camera motion sensor with its permission requester, and the controller
// with its references to them. The UI and the cameras are wired by the caller. The
// controller starts (restores and throws the table's dice) on the first frame.
// wired by the caller. The controller starts (restores and throws the table's dice) on the
// first frame.
TableSceneParts BuildTableScene(engine::Scene& scene, const TableSceneOptions& options = {});
