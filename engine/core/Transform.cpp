/*
 * Places an object in the hierarchy by a pose relative to its parent. World values are worked out
 * on each call by going up the parent chain, and the world setters convert back into local values,
 * so moving a parent carries its children along. Sibling order is the order of the parent's child
 * list, or of the scene's root list for a transform without a parent.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_ || newParent == this) return;
  if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
  // The world pose and activity must be read before Reparent, because afterwards the same getters
  // would answer for the new parent.
  Vector3 worldPosition = position();
  Quaternion worldRotation = rotation();
  Vector3 worldScale = lossyScale();
  bool wasActive = owner_.activeInHierarchy();

  owner_.scene().Reparent(*this, newParent);

  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::one();
    // World scale 6 under a parent scale of 2 gives local scale 3. An axis on which the parent's
    // scale is zero keeps the world value, avoiding a division by zero.
    auto divide = [](float value, float by) { return by != 0.0f ? value / by : value; };
    localScale = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                  divide(worldScale.z, parentScale.z)};
  }
  owner_.OnHierarchyActivityChanged(wasActive);
}

// Only unlinks from the parent; the scene's root list is not touched here.
void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

Transform* Transform::root() {
  Transform* top = this;
  while (top->parent_) top = top->parent_;
  return top;
}

// Walks down one name per level, so "Arm/Hand" looks for Arm among the children, then Hand below
// it. The first sibling with a matching name is taken without going back: if it has no Hand, a
// second Arm is not tried. Inactive objects match too, and an empty path gives null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : current->children_) {
      if (child->owner_.name == name) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return current == this ? nullptr : const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
  const auto& siblings = parent_ ? parent_->children_ : owner_.scene().rootTransforms();
  auto found = std::find(siblings.begin(), siblings.end(), this);
  // A transform missing from its list reports 0, the same as the first sibling.
  return found == siblings.end() ? 0 : static_cast<int>(found - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto& siblings = parent_ ? parent_->children_ : owner_.scene().mutableRootTransforms();
  // Removed first, so the index counts the remaining siblings: moving A to 2 in A, B, C leaves B,
  // C and inserts at the end, giving B, C, A. Indices out of range are clamped.
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  auto position = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(position), this);
}

// Relies on that clamp to turn a huge index into the last place.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* current = this; current; current = current->parent_) {
    if (current == &ancestor) return true;
  }
  return false;
}

Vector3 Transform::position() const {
  // Only the parent's matrix applies, since a transform's own rotation and scale do not move its
  // origin.
  return parent_ ? parent_->localToWorldMatrix().MultiplyPoint3x4(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 worldPosition) {
  localPosition = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
}

Quaternion Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quaternion worldRotation) {
  // The inverse goes on the left so that it cancels in rotation(), where the parent's rotation is
  // multiplied from the left.
  localRotation = parent_ ? Quaternion::Inverse(parent_->rotation()) * worldRotation : worldRotation;
}

// Multiplies scales axis by axis and ignores rotation, so it is only approximate when a rotated
// child sits under a non-uniformly scaled parent.
Vector3 Transform::lossyScale() const {
  Vector3 scale = localScale;
  for (const Transform* current = parent_; current; current = current->parent_) {
    scale = Vector3::Scale(scale, current->localScale);
  }
  return scale;
}

Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 local = Matrix4x4::TRS(localPosition, localRotation, localScale);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const {
  return worldToLocalMatrix().MultiplyPoint3x4(worldPoint);
}

void Transform::Translate(Vector3 offset, bool inWorldSpace) {
  Vector3 worldOffset = inWorldSpace ? offset : TransformDirection(offset);
  SetPosition(position() + worldOffset);
}

void Transform::Rotate(Vector3 eulerDegrees, bool inWorldSpace) {
  Quaternion turn = Quaternion::Euler(eulerDegrees);
  if (inWorldSpace) {
    // Multiplying on the left turns about the world axes; on the right, as below, about the
    // transform's own axes.
    SetRotation(turn * rotation());
  } else {
    localRotation = localRotation * turn;
  }
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
  Vector3 direction = worldTarget - position();
  // A target closer than about 1e-6 units gives no usable direction, so the rotation stays as it
  // is.
  if (direction.sqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(direction, worldUp));
}

}  // namespace engine
