#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RayHit.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;
struct btOverlapFilterCallback;

namespace engine {

class BoxCollider;
class Collider;
class FixedJoint;
class GameObject;
class MessageTable;
class Rigidbody;
class Scene;
class SphereGuard;
class Transform;

// The scene's rigid-body world over Bullet. The frame loop calls OnFixedStep once per fixed
// step (the scene's fixed delta, which Install sets to fixedTimeStep); a longer step is cut
// into pieces of at most fixedTimeStep, never more than maxSubSteps of them.
//
// Each step: bodies pick up changed fields and transforms moved by code, drag is applied,
// Bullet integrates and solves, angular speeds are clamped, position locks are re-imposed,
// poses are written back to the transforms (parents before children), joints that broke are
// reported, and contact changes are delivered as messages ("OnCollisionEnter",
// "OnCollisionStay", "OnCollisionExit" with a Collision; "OnTriggerEnter", "OnTriggerExit"
// with the other Collider*) to the objects of both colliders and of their bodies.
class PhysicsWorld : public SceneSystem {
 public:
  static constexpr int AllLayers = -1;
  static constexpr int LayerCount = 32;

  // Adds the world to the scene (once; later calls return the same world).
  static PhysicsWorld& Install(Scene& scene);
  // The scene's world, or null when none was installed.
  static PhysicsWorld* Of(Scene& scene);

  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vector3 gravity{0.0f, -9.81f, 0.0f};
  float fixedTimeStep = 1.0f / 120.0f;
  int maxSubSteps = 8;
  int solverIterations = 10;
  // Closing speeds below this do not bounce.
  float bounceThreshold = 0.5f;

  void OnFixedStep(Scene& scene, float step) override;
  // Advances the world by `step` seconds (cut into pieces of at most fixedTimeStep).
  void Simulate(float step);

  // The nearest collider on the layers of layerMask that the ray meets within maxDistance.
  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, RayHit& hit);
  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RayHit& hit) {
    return Raycast(origin, direction, maxDistance, AllLayers, hit);
  }
  // Every collider on the layers of layerMask that overlaps the sphere, each once.
  std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask = AllLayers);

  // Whether colliders on these two layers meet (both directions at once).
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  // The layers a collider on `layer` meets, as a mask.
  int LayerCollisionMask(int layer) const;
  bool LayersMeet(int layerA, int layerB) const;

  // A box that belongs to no body (the arena's walls and floor), where it stood at the
  // start of this step.
  struct StaticBox {
    const BoxCollider* collider = nullptr;
    Vector3 centre;
    Quaternion rotation;
    Vector3 halfExtents;
    Vector3 bounds;  // half extents of the axis-aligned box around it
    int layer = 0;
  };

  int bodyCount() const { return static_cast<int>(bodies_.size()); }
  int awakeBodyCount() const;

 private:
  friend class Collider;
  friend class FixedJoint;
  friend class Rigidbody;
  friend class SphereGuard;

  // A parent transform's world pose, kept while the bodies under it are synced or written.
  struct ParentFrame {
    const Transform* parent = nullptr;  // the cached parent, null when nothing is cached
    const Transform* of = nullptr;      // the parent these values are for
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    Matrix4x4 toLocal;
    bool hasToLocal = false;
  };

  // A pair of touching colliders, ordered by their registration number so that messages go
  // out in the same order on every run.
  struct ContactKey {
    std::uint64_t idA = 0;
    std::uint64_t idB = 0;
    bool operator==(const ContactKey&) const = default;
    bool operator<(const ContactKey& other) const { return idA != other.idA ? idA < other.idA : idB < other.idB; }
  };
  struct Contact {
    ContactKey key;
    Collider* a = nullptr;  // null once the contact was forgotten
    Collider* b = nullptr;
    bool trigger = false;
    bool sleeping = false;
    Vector3 relativeVelocity;  // b's velocity minus a's
    ContactList points;        // as a sees them
  };
  enum class Event : std::uint8_t { CollisionEnter, CollisionStay, CollisionExit, TriggerEnter, TriggerExit };
  struct PendingEvent {
    Event event;
    const Contact* contact;
    bool toB;  // delivered to b's side, else to a's
  };
  // Contacts stored in the order found, and their indices in key order.
  struct ContactSet {
    std::vector<Contact> contacts;
    std::vector<std::uint32_t> order;
    void Clear() {
      contacts.clear();
      order.clear();
    }
  };

  btDiscreteDynamicsWorld& dynamics() { return *dynamics_; }
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  // Brings one collider's shape, pose and filter up to date (before a query on it).
  void RefreshCollider(Collider& collider);
  void AddGuard(SphereGuard& guard);
  void RemoveGuard(SphereGuard& guard);
  // Read again only when a box came, went or moved.
  const std::vector<StaticBox>& StaticBoxes();
  static StaticBox PoseOf(const BoxCollider& box);
  // The enabled guards keep their bodies off the static boxes, before the step.
  void RunGuards(float dt);
  void AddJoint(FixedJoint& joint);
  void RemoveJoint(FixedJoint& joint);
  // Joints holding this body let go of it before it leaves the world.
  void ReleaseJointsOf(Rigidbody& body);
  // A collider left the world or its body: its contacts end without messages.
  void ForgetContactsOf(Collider& collider);
  // Wakes every body touching this object (it moved away or left).
  void WakeTouching(const btCollisionObject* object);
  void WakeOverlapping(const btCollisionObject* object);
  void RefreshFilters();
  std::uint32_t FilterGroup(int layer) const;

  // Colliders with their own collision object: static ones and triggers.
  void SyncColliders();
  void SyncStandalone(Collider& collider);
  void AddStandalone(Collider& collider);
  void RemoveStandalone(Collider& collider);
  void Reattach(Collider& collider);

  void Step(float dt, bool firstPiece);
  void WriteBackPoses();
  void BeginFramePass();
  const ParentFrame& FrameOf(const Transform& parent);
  const Matrix4x4& ToLocal(const ParentFrame& frame);
  // A written body moved everything under it: a cached frame below it is stale.
  void ForgetFramesUnder(const Transform& moved);
  void ReportBrokenJoints();
  void CollectContacts();
  void DeliverContactEvents();
  void Deliver(const PendingEvent& event);
  static Collision CollisionFor(const Contact& contact, bool toB);
  static void SortByKey(ContactSet& set);
  static void DropForgotten(ContactSet& set);
  bool Handles(const GameObject& object, Event event);
  static Vector3 VelocityBeforeStep(const Collider& collider);
  static bool ChildShapesMeet(const btCollisionShape* shape0, const btCollisionShape* shape1);
  static bool Asleep(const Collider& collider);

  Scene& scene_;
  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;

  std::vector<Rigidbody*> bodies_;    // parents before children after each write-back
  std::vector<Collider*> colliders_;  // every collider in the world
  std::vector<FixedJoint*> joints_;
  std::vector<SphereGuard*> guards_;  // in the order they were enabled
  std::vector<BoxCollider*> staticBoxColliders_;
  bool staticBoxesDirty_ = true;  // set whenever a collider or body comes or goes
  std::vector<StaticBox> staticBoxes_;
  bool staticPosesStale_ = true;  // set whenever a static collider moved or was refiled
  std::array<std::uint32_t, LayerCount> layerMasks_{};
  std::uint64_t nextColliderId_ = 1;
  ParentFrame frame_;
  bool framesCached_ = false;
  bool filtersDirty_ = false;

  ContactSet contacts_;     // contacts of the last step
  ContactSet newContacts_;  // being collected; afterwards the contacts of the step before
  std::vector<PendingEvent> pending_;
  bool delivering_ = false;
  // Which contact messages each component class answers, by its message table.
  std::unordered_map<const MessageTable*, std::uint8_t> handledEvents_;
};

}  // namespace engine
