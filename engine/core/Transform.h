/*
 * Keeps a tree of poses: each object stores its pose relative to its parent, and world values are
 * worked out from that on request. No field here holds a world pose, so a plain write to a local
 * field needs no follow-up call. The inline helpers build on rotation() and localToWorldMatrix(),
 * and the links between parent and children are bare pointers without ownership.
 */
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

class GameObject;

// An object's place in the tree: local position, rotation and scale relative to its parent.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  // Copying is off because parent_ and children_ link objects by address: a copy would claim a
  // parent whose list does not hold it.
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Vector3 localPosition = Vector3::zero();
  Quaternion localRotation = Quaternion::identity();
  Vector3 localScale = Vector3::one();

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const { return parent_; }
  // Re-parents; with worldPositionStays the world pose is kept, else the local one.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  Transform* root();

  int childCount() const { return static_cast<int>(children_.size()); }
  // at() checks the range: an index past the end throws std::out_of_range, and so does -1, which
  // the cast turns into a huge unsigned value.
  Transform* GetChild(int index) const { return children_.at(static_cast<std::size_t>(index)); }
  // This is the live list, so adding or removing children while looping over it can invalidate the
  // iterators.
  const std::vector<Transform*>& children() const { return children_; }
  // A direct child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  bool IsChildOf(const Transform& ancestor) const;

  Vector3 position() const;
  void SetPosition(Vector3 worldPosition);
  Quaternion rotation() const;
  void SetRotation(Quaternion worldRotation);
  Vector3 lossyScale() const;
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  // One rotation has several sets of angles, so eulerAngles() may read back different numbers from
  // those set here.
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  Vector3 localEulerAngles() const { return localRotation.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) { localRotation = Quaternion::Euler(degrees); }

  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 forward() const { return rotation() * Vector3::forward(); }

  Matrix4x4 localToWorldMatrix() const;
  // Inverts afresh on each call; keep the result when converting many points.
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
  Vector3 TransformPoint(Vector3 localPoint) const { return localToWorldMatrix().MultiplyPoint3x4(localPoint); }
  Vector3 InverseTransformPoint(Vector3 worldPoint) const;
  // Applies the rotation alone, so scale and position play no part, unlike TransformPoint, which
  // goes through the matrix.
  Vector3 TransformDirection(Vector3 localDirection) const { return rotation() * localDirection; }
  Vector3 InverseTransformDirection(Vector3 worldDirection) const {
    return Quaternion::Inverse(rotation()) * worldDirection;
  }
  Vector3 TransformVector(Vector3 localVector) const { return localToWorldMatrix().MultiplyVector(localVector); }

  void Translate(Vector3 offset, bool inWorldSpace = false);
  void Rotate(Vector3 eulerDegrees, bool inWorldSpace = false);
  void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::up());

 private:
  friend class Scene;
  void DetachFromParent();

  GameObject& owner_;
  // Null while the object has no parent.
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace engine
