#include "app/TableScene.h"

#include <string>

#include "camera/DiceCameraTexture.h"
#include "camera/WrapperCameraPermission.h"
#include "catalog/DiceResourceManager.h"
#include "dice/DiceArena.h"
#include "dice/DiceArenaGuard.h"
#include "dice/DiceGround.h"
#include "dice/DiceMain.h"
#include "dice/DiceSoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereGuard.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "persistence/OrinSave.h"
#include "shell/WrapperAppTrackingTransparency.h"

namespace {

constexpr const char* kBarrierPath = "Prefabs/DiceBarrier";
constexpr const char* kFeltPath = "Materials/felt";
constexpr float kWallThickness = 1.0f;
const engine::Color kFeltColor{0.07f, 0.31f, 0.29f, 1.0f};
const engine::Color kRimColor{0.23f, 0.14f, 0.08f, 1.0f};

void SetUpPhysics(engine::Scene& scene, engine::PhysicsWorld& physics, const TableSceneOptions& options) {
  physics.gravity = options.gravity;
  physics.fixedTimeStep = options.fixedTimeStep;
  scene.time().SetFixedDeltaTime(options.fixedTimeStep);
  physics.solverIterations = options.solverIterations;
}

// The baked cloth, its weave repeating across the table; a plain one when the assets lack it.
std::shared_ptr<engine::Material> FeltMaterial() {
  std::shared_ptr<engine::Material> felt = engine::Material::Load(kFeltPath);
  if (!felt) return std::make_shared<engine::Material>("opaque", kFeltColor);
  if (felt->texture) felt->texture->wrapMode = engine::TextureWrapMode::Repeat;
  return felt;
}

engine::GameObject& AddFloor(engine::Scene& scene, engine::Transform& table, const TableSceneOptions& options,
                            DiceArena& arena) {
  engine::GameObject& floor = scene.CreateGameObject("Floor", &table);
  floor.layer = TableLayers::kGround;
  // A thick slab rather than an infinite plane: box contacts hold a fast die at the surface
  // where a plane contact lets a die driven hard into it sink and spin in place.
  arena.floor = floor.AddComponent<engine::BoxCollider>();
  arena.floor->material = options.floorSurface;
  floor.AddComponent<DiceGround>();
  // The felt is the table's, not the slab's: the slab is scaled on tall screens.
  engine::GameObject& felt = scene.CreateGameObject("Felt", &table);
  felt.layer = TableLayers::kGround;
  felt.transform().localRotation = engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f);
  auto* renderer = felt.AddComponent<engine::MeshRenderer>();
  renderer->materials = {FeltMaterial()};
  renderer->castShadows = false;
  arena.felt = renderer;
  return floor;
}

// A static box of the arena on the given layer and surface.
engine::BoxCollider& AddBox(engine::Scene& scene, engine::Transform& parent, std::string name, int layer,
                            const engine::PhysicsMaterial& surface) {
  engine::GameObject& box = scene.CreateGameObject(std::move(name), &parent);
  box.layer = layer;
  auto* collider = box.AddComponent<engine::BoxCollider>();
  collider->material = surface;
  return *collider;
}

// The low visible edge of a wall, standing on the floor where the wall stands.
engine::GameObject& AddRim(engine::Scene& scene, engine::Transform& wall, const std::string& name) {
  engine::GameObject& rim = scene.CreateGameObject(name + "Rim", &wall);
  rim.layer = TableLayers::kWall;
  auto* renderer = rim.AddComponent<engine::MeshRenderer>();
  renderer->mesh = engine::Mesh::Cube(1.0f);
  auto material = std::make_shared<engine::Material>("opaque", kRimColor);
  material->smoothness = 0.35f;
  renderer->materials = {material};
  return rim;
}

// One wall in its mount, with its skirt (a strip of floor along its foot, flush with the
// floor) and its rim.
DiceArena::Side AddSide(engine::Scene& scene, engine::Transform& table, const TableSceneOptions& options,
                        const std::string& name) {
  DiceArena::Side side;
  engine::GameObject& mount = scene.CreateGameObject(name + "Mount", &table);
  side.mount = &mount;
  side.wall = &AddBox(scene, mount.transform(), name, TableLayers::kWall, options.wallSurface);
  engine::Transform& wall = side.wall->transform();
  if (options.skirtWidth > 0.0f) {
    side.skirt = &AddBox(scene, wall, name + "Skirt", TableLayers::kGround, options.skirtSurface);
  }
  side.rim = &AddRim(scene, wall, name);
  return side;
}

void RegisterBarrier(const TableSceneOptions& options) {
  engine::Template barrier;
  barrier.name = "DiceBarrier";
  barrier.build = [options](engine::Scene& scene) -> engine::GameObject& {
    engine::GameObject& object = scene.CreateGameObject("DiceBarrier");
    object.layer = TableLayers::kBarrier;
    // No shape in the physics world: a guard sphere that keeps its die off the walls (and
    // the ceiling) and meets nothing else. As a body held by a fixed joint it cost more than
    // the dice themselves and, spinning slower than its die, skewed the faces of dice in piles;
    // as a second shape of the die's body its larger broadphase box still brought pairs.
    auto* sphere = object.AddComponent<engine::SphereGuard>();
    sphere->radius = options.dice.dieRadius * options.barrierScale;
    sphere->layerMask = 1 << TableLayers::kWall;
    sphere->material = options.wallSurface;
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
  auto* arena = table.AddComponent<DiceArena>();
  arena->wallThickness = kWallThickness;
  arena->height = options.arenaHeight;
  arena->skirtWidth = options.skirtWidth;
  parts.arena = arena;
  parts.floor = &AddFloor(scene, tableTransform, options, *arena);
  arena->left = AddSide(scene, tableTransform, options, "WallLeft");
  arena->right = AddSide(scene, tableTransform, options, "WallRight");
  arena->nearEnd = AddSide(scene, tableTransform, options, "WallNear");
  arena->farEnd = AddSide(scene, tableTransform, options, "WallFar");
  arena->ceiling = &AddBox(scene, tableTransform, "Ceiling", TableLayers::kWall, options.wallSurface);
  arena->SetSize(options.arenaWidth, options.arenaDepth);
  parts.wallLeft = &arena->left.wall->gameObject();
  parts.wallRight = &arena->right.wall->gameObject();
  parts.wallNear = &arena->nearEnd.wall->gameObject();
  parts.wallFar = &arena->farEnd.wall->gameObject();
  parts.ceiling = &arena->ceiling->gameObject();
  for (DiceArena::Side* side : {&arena->left, &arena->right, &arena->nearEnd, &arena->farEnd}) {
    if (side->skirt) parts.skirts.push_back(&side->skirt->gameObject());
  }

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
  parts.guard = table.AddComponent<DiceArenaGuard>();
  parts.guard->main = parts.main;
  parts.guard->arena = arena;
  parts.guard->dieRadius = options.dice.dieRadius;
  parts.camera = &AddCameraSensor(scene, options);
  parts.main->motionSencor = parts.camera;
  parts.main->appTrackingTransparency =
      scene.CreateGameObject("AppTrackingTransparency").AddComponent<Orin::WrapperAppTrackingTransparency>();
  return parts;
}
