#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

// Adapts the arena to tall portrait screens (10:16 or taller): a wider field of view, a
// larger floor and side walls moved outward; re-applied whenever the screen size changes.
class Dice3DOffset : public engine::Component {
 public:
  engine::Ref<engine::GameObject> wallRight;
  engine::Ref<engine::GameObject> wallLeft;
  engine::Ref<engine::Camera> camera3D;
  engine::Ref<engine::GameObject> plane;
  float wallOffset = 0.2f;
  float fovOffset = 5.0f;
  float planeScaleOffset = 0.5f;

  engine::Vector3 DefaultRight() const { return defaultRight_; }
  engine::Vector3 DefaultLeft() const { return defaultLeft_; }
  float DefaultFov() const { return defaultFov_; }
  float DefaultPlaneScale() const { return defaultPlaneScale_; }
  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }

  void Refresh();
  static void MoveX(engine::Transform& t, engine::Vector3 position, float offsetX);

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Vector3 defaultRight_;
  engine::Vector3 defaultLeft_;
  float defaultFov_ = 0.0f;
  float defaultPlaneScale_ = 1.0f;
  int screenWidth_ = 0;
  int screenHeight_ = 0;
};
