/*
 * Copies vectors, rotations and poses between engine and Bullet types component by component,
 * without changing axes or units.
 */
#pragma once

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

// Conversions between the engine's math types and Bullet's.
struct BulletConvert {
  static btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
  static btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
  // The arguments swap places here: btTransform takes the rotation first, then the origin.
  static btTransform ToBt(Vector3 position, Quaternion rotation) { return btTransform(ToBt(rotation), ToBt(position)); }
  static Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
  static Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
};

}  // namespace engine
