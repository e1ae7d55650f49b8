/*
 * Records each wall's local position before MoveX writes it back with a zero offset, so stored
 * defaults and placed walls agree; a missing wall is skipped.
 */
#include "dice/DiceWall.h"

#include "engine/core/GameObject.h"

void DiceWall::MoveX(engine::Transform& t, engine::Vector3 position, float offsetX) {
  t.localPosition = position + engine::Vector3(offsetX, 0.0f, 0.0f);
}

void DiceWall::Start() {
  if (wallRight) {
    defaultRight_ = wallRight->transform().localPosition;
    MoveX(wallRight->transform(), defaultRight_, 0.0f);
  }
  if (wallLeft) {
    defaultLeft_ = wallLeft->transform().localPosition;
    MoveX(wallLeft->transform(), defaultLeft_, 0.0f);
  }
}
