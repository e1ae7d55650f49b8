/*
 * Registers one object template per die kind, made from that kind's model. Registration loads the
 * model, makes a copy at the table's size and stores a closure; game objects are created only when
 * a template is built. The dice built from one template share its scaled mesh, while their
 * components are made anew for each. The options are copied into the closure, so a later change to
 * them needs another registration.
 */
#include "app/DicePrefabs.h"

#include <functional>
#include <memory>
#include <string>

#include "dice/Die_d10.h"
#include "dice/Die_d12.h"
#include "dice/Die_d20.h"
#include "dice/Die_d4.h"
#include "dice/Die_d6.h"
#include "dice/Die_d8.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/Resources.h"

namespace {

using AddDie = std::function<void(engine::GameObject&)>;

// The name does several jobs: it completes the model path and the template path, names the built
// object and decides which collider the die gets.
struct Kind {
  const char* name;
  AddDie addDie;
};

// Turns a component type, fixed at compile time, into a callable value, so that the six kinds fit
// in one array and one loop.
template <class T>
AddDie DieOf() {
  return [](engine::GameObject& object) { object.AddComponent<T>(); };
}

// The cube's hull is its box, and a box collides at a fraction of a general hull's cost;
// every other kind is the convex hull of its model.
void AddCollider(engine::GameObject& die, const engine::Mesh& mesh, const std::string& kind,
                 const DicePrefabOptions& options) {
  if (kind == "d6") {
    auto* box = die.AddComponent<engine::BoxCollider>();
    // Reads the bounds of the scaled mesh, so the box already has table size: a cube in a sphere
    // of radius 0.5 gets sides of about 0.58.
    box->center = mesh.bounds.center;
    box->size = mesh.bounds.size();
    box->material = options.surface;
    return;
  }
  auto* hull = die.AddComponent<engine::MeshCollider>();
  hull->SetConvexPoints(mesh.positions);
  hull->material = options.surface;
}

engine::Template MakeDieTemplate(const Kind& kind, std::shared_ptr<engine::Mesh> mesh, DicePrefabOptions options) {
  engine::Template prefab;
  prefab.name = kind.name;
  // Everything is captured by value because the closure outlives the registering call, and with it
  // the Kind and the options passed in. The shared pointer keeps the mesh alive for as long as the
  // template is.
  prefab.build = [name = std::string(kind.name), addDie = kind.addDie, mesh,
                  options](engine::Scene& scene) -> engine::GameObject& {
    engine::GameObject& die = scene.CreateGameObject(name);
    die.layer = options.layer;
    auto* renderer = die.AddComponent<engine::MeshRenderer>();
    renderer->mesh = mesh;
    auto* body = die.AddComponent<engine::Rigidbody>();
    body->sleepThreshold = options.sleepThreshold;
    AddCollider(die, *mesh, name, options);
    if (options.trail) {
      auto* trail = die.AddComponent<engine::TrailRenderer>();
      trail->time = 0.25f;
      // Follows the die's size: a radius of 0.5 gives a trail 0.3 wide at the die, tapering to
      // nothing.
      trail->startWidth = options.dieRadius * 0.6f;
      trail->endWidth = 0.0f;
    }
    // The kind's component comes last, when the renderer, body, collider and trail, if any, are
    // already on the object.
    addDie(die);
    return die;
  };
  return prefab;
}

// The model at the table's die size. The size lives in the mesh, not in the object's scale:
// a die placed on the table is given unit scale like any child.
std::shared_ptr<engine::Mesh> ScaledCopy(const engine::Mesh& model, float radius) {
  auto scaled = std::make_shared<engine::Mesh>();  // a mesh of its own (its own GPU upload)
  scaled->name = model.name;
  scaled->positions = model.positions;
  // Only positions change. A uniform scale leaves the directions of the normals as they are, and
  // texture coordinates, indices and faces do not depend on size.
  for (engine::Vector3& position : scaled->positions) position *= radius;
  scaled->normals = model.normals;
  scaled->uvs = model.uvs;
  scaled->indices = model.indices;
  scaled->faces = model.faces;
  // Must follow the scaling, since the d6 takes its box collider from these bounds.
  scaled->RecalculateBounds();
  return scaled;
}

}  // namespace

int RegisterDicePrefabs(const DicePrefabOptions& options) {
  const Kind kinds[] = {{"d4", DieOf<Die_d4>()},   {"d6", DieOf<Die_d6>()},   {"d8", DieOf<Die_d8>()},
                        {"d10", DieOf<Die_d10>()}, {"d12", DieOf<Die_d12>()}, {"d20", DieOf<Die_d20>()}};
  int registered = 0;
  for (const Kind& kind : kinds) {
    std::string path = std::string("Prefabs/") + kind.name;
    std::shared_ptr<engine::Mesh> mesh = engine::Mesh::Load(std::string("Models/") + kind.name);
    if (!mesh || mesh->positions.empty()) {
      engine::Console::Error("Die model Models/" + std::string(kind.name) + " is missing; " + path +
                             " is not available");
      // Removes what an earlier call may have registered under this path, so a kind whose model no
      // longer loads does not live on with old options.
      engine::Resources::UnregisterTemplate(path);
      continue;
    }
    // Scales a copy and leaves the loaded model alone; otherwise registering twice at radius 0.5
    // could shrink the dice to 0.25.
    engine::Resources::RegisterTemplate(path, MakeDieTemplate(kind, ScaledCopy(*mesh, options.dieRadius), options));
    ++registered;
  }
  return registered;
}
