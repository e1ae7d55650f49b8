#pragma once

#include <array>
#include <optional>
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/RayHit.h"
#include "engine/core/Bounds.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class GameObject;
class PhysicsWorld;
class Rigidbody;

// A collision shape on a scene object. A collider whose object (or an ancestor) carries a
// Rigidbody moves with that body; any other collider is static. The object's layer decides
// what the collider meets (PhysicsWorld's layer collision matrix). A trigger detects
// overlaps and reports them as messages but never pushes anything.
class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger = false;
  PhysicsMaterial material;

  // The body this collider moves with, or null for a static collider.
  Rigidbody* attachedRigidbody() const;
  // Casts a ray against this collider alone; the direction need not be unit length.
  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RayHit& hit);
  // The world-space box around the collider as it stands now.
  Bounds bounds();

 protected:
  // The values the shape is built from: a change of any of them rebuilds the shape.
  using ShapeKey = std::array<float, 8>;

  // The shape for an object of this world scale, centred on the collider's own frame.
  virtual std::unique_ptr<btCollisionShape> BuildShape(Vector3 worldScale) const = 0;
  virtual ShapeKey shapeKey() const = 0;
  // Offset of the shape's frame from the object's origin, in the object's unscaled axes.
  virtual Vector3 shapeCenter() const { return Vector3::zero(); }
  // Shapes of unbounded extent cannot move with a body (an infinite plane).
  virtual bool canMove() const { return true; }
  // The principal moments of inertia per unit mass of the solid about the object's origin,
  // for shapes whose inertia the physics engine would only estimate (from a bounding box).
  virtual std::optional<Vector3> inertiaPerUnitMass(Vector3 /*worldScale*/) const { return std::nullopt; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;

  static constexpr float kFarthestRay = 1.0e6f;

  // The nearest live body on the object or its ancestors.
  static Rigidbody* FindBodyFor(const GameObject& object);
  // Builds or rebuilds the shape when its key or the object's scale changed; true if it did.
  // Only for a shape no body or world holds: EnsureShape goes through the world.
  bool RefreshShape();
  bool ShapeOutdated() const;
  void EnsureShape();
  bool RaycastBox(Vector3 half, Vector3 position, Quaternion rotation, Vector3 origin, Vector3 unit, float reach,
                  RayHit& hit);
  // The world pose of the shape's frame, taken from the transform.
  void WorldPose(Vector3& position, Quaternion& rotation) const;

  PhysicsWorld* world_ = nullptr;
  Rigidbody* body_ = nullptr;  // set while part of a body's shape or following a body as a trigger
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;  // own collision object: static or trigger colliders
  ShapeKey builtKey_{};
  Vector3 builtScale_;
  Vector3 lastPosition_;
  Quaternion lastRotation_;
  std::uint64_t physicsId_ = 0;  // registration number in the world, for a stable order
  int appliedLayer_ = -1;
  int appliedMotion_ = -1;  // what the own collision object was filed as
  bool appliedTrigger_ = false;
  bool inWorld_ = false;
};

}  // namespace engine
