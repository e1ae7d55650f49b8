#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Keeps the side walls' placed positions; at start it puts them back where they stand.
class DiceWall : public engine::Component {
 public:
  engine::Ref<engine::GameObject> wallRight;
  engine::Ref<engine::GameObject> wallLeft;

  engine::Vector3 DefaultRight() const { return defaultRight_; }
  engine::Vector3 DefaultLeft() const { return defaultLeft_; }

  static void MoveX(engine::Transform& t, engine::Vector3 position, float offsetX);

 protected:
  void Start() override;

 private:
  engine::Vector3 defaultRight_;
  engine::Vector3 defaultLeft_;
};
