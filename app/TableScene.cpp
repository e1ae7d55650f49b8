#include "app/TableScene.h"

#include <string>

#include "camera/DiceCameraTexture.h"
#include "camera/WrapperCameraPermission.h"
#include "catalog/DiceResourceManager.h"
#include "dice/DiceGround.h"
#include "dice/DiceMain.h"
#include "dice/DiceSoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "persistence/OrinSave.h"

namespace {

constexpr const char* kBarrierPath = "Prefabs/DiceBarrier";
constexpr float kWallThickness = 1.0f;
const engine::Color kFeltColor{0.08f, 0.32f, 0.18f, 1.0f};

void SetUpPhysics(engine::Scene& scene, engine::PhysicsWorld& physics, const TableSceneOptions& options) {
  physics.gravity = options.gravity;
  physics.fixedTimeStep = options.fixedTimeStep;
  scene.time().SetFixedDeltaTime(options.fixedTimeStep);
  physics.solverIterations = options.solverIterations;
  // The barrier keeps a thrown die off the walls; it touches nothing else.
  for (int layer = 0; layer < engine::PhysicsWorld::LayerCount; ++layer) {
    if (layer != TableLayers::kWall) physics.IgnoreLayerCollision(TableLayers::kBarrier, layer, true);
  }
}

engine::GameObject& AddFloor(engine::Scene& scene, engine::Transform& table, const TableSceneOptions& options) {
  engine::GameObject& floor = scene.CreateGameObject("Floor", &table);
  floor.layer = TableLayers::kGround;
  // A thick slab rather than an infinite plane: box contacts hold a fast die at the surface
  // where a plane contact lets a die driven hard into it sink and spin in place.
  auto* slab = floor.AddComponent<engine::BoxCollider>();
  slab->center = {0.0f, -kWallThickness * 0.5f, 0.0f};
  slab->size = {options.arenaWidth + 2.0f * kWallThickness, kWallThickness, options.arenaDepth + 2.0f * kWallThickness};
  slab->material = options.floorSurface;
  floor.AddComponent<DiceGround>();
  engine::GameObject& felt = scene.CreateGameObject("Felt", &floor.transform());
  felt.layer = TableLayers::kGround;
  felt.transform().localRotation = engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f);
  auto* renderer = felt.AddComponent<engine::MeshRenderer>();
  renderer->mesh =
      engine::Mesh::Quad(options.arenaWidth + 2.0f * kWallThickness, options.arenaDepth + 2.0f * kWallThickness);
  renderer->materials = {std::make_shared<engine::Material>("opaque", kFeltColor)};
  renderer->castShadows = false;
  return floor;
}

// A static box of the arena on the given layer and surface.
engine::GameObject& AddBox(engine::Scene& scene, engine::Transform& table, std::string name, int layer,
                           const engine::PhysicsMaterial& surface, engine::Vector3 center, engine::Vector3 size) {
  engine::GameObject& box = scene.CreateGameObject(std::move(name), &table);
  box.layer = layer;
  box.transform().localPosition = center;
  auto* collider = box.AddComponent<engine::BoxCollider>();
  collider->size = size;
  collider->material = surface;
  return box;
}

engine::GameObject& AddWall(engine::Scene& scene, engine::Transform& table, const TableSceneOptions& options,
                            std::string name, engine::Vector3 center, engine::Vector3 size) {
  return AddBox(scene, table, std::move(name), TableLayers::kWall, options.wallSurface, center, size);
}

// A strip of floor along the inside of a wall, its top flush with the floor.
engine::GameObject& AddSkirt(engine::Scene& scene, engine::Transform& table, const TableSceneOptions& options,
                             std::string name, engine::Vector3 center, engine::Vector3 size) {
  return AddBox(scene, table, std::move(name), TableLayers::kGround, options.skirtSurface, center, size);
}

void AddSkirts(engine::Scene& scene, engine::Transform& table, const TableSceneOptions& options,
               std::vector<engine::GameObject*>& skirts) {
  if (options.skirtWidth <= 0.0f) return;
  float w = options.skirtWidth;
  float y = -kWallThickness * 0.5f;
  float x = options.arenaWidth * 0.5f - w * 0.5f;
  float z = options.arenaDepth * 0.5f - w * 0.5f;
  engine::Vector3 side(w, kWallThickness, options.arenaDepth);
  engine::Vector3 end(options.arenaWidth, kWallThickness, w);
  skirts.push_back(&AddSkirt(scene, table, options, "SkirtLeft", {-x, y, 0.0f}, side));
  skirts.push_back(&AddSkirt(scene, table, options, "SkirtRight", {x, y, 0.0f}, side));
  skirts.push_back(&AddSkirt(scene, table, options, "SkirtNear", {0.0f, y, -z}, end));
  skirts.push_back(&AddSkirt(scene, table, options, "SkirtFar", {0.0f, y, z}, end));
}

void RegisterBarrier(const TableSceneOptions& options) {
  engine::Template barrier;
  barrier.name = "DiceBarrier";
  barrier.build = [options](engine::Scene& scene) -> engine::GameObject& {
    engine::GameObject& object = scene.CreateGameObject("DiceBarrier");
    object.layer = TableLayers::kBarrier;
    auto* body = object.AddComponent<engine::Rigidbody>();
    body->mass = options.barrierMass;
    body->useGravity = false;
    // Rides on its die, which sweeps for both of them.
    body->continuousCollision = false;
    auto* sphere = object.AddComponent<engine::SphereCollider>();
    sphere->radius = options.dice.dieRadius * options.barrierScale;
    sphere->material = options.wallSurface;
    object.AddComponent<engine::FixedJoint>();
    object.SetActive(false);
    return object;
  };
  engine::Resources::RegisterTemplate(kBarrierPath, std::move(barrier));
}

void ApplyTuning(DiceMain& main, const TableSceneOptions& options) {
  main.forcePower = options.forcePower;
  main.rotPower = options.rotPower;
  main.drag = options.drag;
  main.dragAngler = options.dragAngler;
  main.mass = options.mass;
  main.flickForcePower = options.flickForcePower;
}

DiceCameraTexture& AddCameraSensor(engine::Scene& scene, const TableSceneOptions& options) {
  engine::GameObject& object = scene.CreateGameObject("CameraSensor");
  auto* permission = object.AddComponent<WrapperCameraPermission>();
  permission->timeOut = options.cameraPermissionTimeOut;
  auto* camera = object.AddComponent<DiceCameraTexture>();
  camera->permissionWrapper = permission;
  return *camera;
}

}  // namespace

TableSceneParts BuildTableScene(engine::Scene& scene, const TableSceneOptions& options) {
  engine::Scene::AwakeBatch batch(scene);
  TableSceneParts parts;
  parts.physics = engine::PhysicsWorld::Of(scene);
  if (!parts.physics) parts.physics = &engine::PhysicsWorld::Install(scene);
  SetUpPhysics(scene, *parts.physics, options);
  RegisterDicePrefabs(options.dice);
  RegisterBarrier(options);

  if (!OrinSave::GetInstance()) scene.CreateGameObject("OrinSave").AddComponent<OrinSave>();

  engine::GameObject& table = scene.CreateGameObject("Table");
  engine::Transform& tableTransform = table.transform();
  parts.floor = &AddFloor(scene, tableTransform, options);
  float halfWidth = options.arenaWidth * 0.5f + kWallThickness * 0.5f;
  float halfDepth = options.arenaDepth * 0.5f + kWallThickness * 0.5f;
  float wallHeight = options.arenaHeight + kWallThickness;
  float outerWidth = options.arenaWidth + 2.0f * kWallThickness;
  engine::Vector3 sideSize(kWallThickness, wallHeight, options.arenaDepth + 2.0f * kWallThickness);
  engine::Vector3 endSize(outerWidth, wallHeight, kWallThickness);
  float wallY = wallHeight * 0.5f;
  parts.wallLeft = &AddWall(scene, tableTransform, options, "WallLeft", {-halfWidth, wallY, 0.0f}, sideSize);
  parts.wallRight = &AddWall(scene, tableTransform, options, "WallRight", {halfWidth, wallY, 0.0f}, sideSize);
  parts.wallNear = &AddWall(scene, tableTransform, options, "WallNear", {0.0f, wallY, -halfDepth}, endSize);
  parts.wallFar = &AddWall(scene, tableTransform, options, "WallFar", {0.0f, wallY, halfDepth}, endSize);
  parts.ceiling =
      &AddWall(scene, tableTransform, options, "Ceiling", {0.0f, options.arenaHeight + kWallThickness * 0.5f, 0.0f},
               {outerWidth, kWallThickness, options.arenaDepth + 2.0f * kWallThickness});

  AddSkirts(scene, tableTransform, options, parts.skirts);

  parts.rootDice = &scene.CreateGameObject("RootDice");
  parts.rootDice->layer = options.dice.layer;
  parts.rootDice->transform().localPosition = {0.0f, options.dropHeight, 0.0f};
  engine::GameObject& manager = scene.CreateGameObject("DiceResourceManager");
  parts.resourceManager = manager.AddComponent<DiceResourceManager>();

  if (!DiceSoundManager::GetInstance()) {
    parts.sound = scene.CreateGameObject("DiceSoundManager").AddComponent<DiceSoundManager>();
    parts.sound->clips = DiceSoundManager::LoadClips();
  }

  engine::GameObject& controller = scene.CreateGameObject("DiceMain");
  parts.main = controller.AddComponent<DiceMain>();
  ApplyTuning(*parts.main, options);
  parts.main->rootDice = parts.rootDice;
  parts.main->resourceManager = parts.resourceManager;
  parts.main->barrierTemplate = engine::Resources::LoadTemplate(kBarrierPath);
  parts.camera = &AddCameraSensor(scene, options);
  parts.main->motionSencor = parts.camera;
  return parts;
}
