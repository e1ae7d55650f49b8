#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class LabelWidget;
class SpriteWidget;
class TouchBox;
}  // namespace engine

// Fits the scenario screen to the screen's shape every frame, so that it holds upright
// (540 × 960: a virtual screen 540 wide) and turned (1024 × 768: 1280 wide): the title's
// and the backlog's grounds fill the screen, the message window spans the width up to
// kMessageMaxWidth with its text wrapping inside it, its name at its left
// edge. The virtual height is always 960.
class ScenarioScreenLayout : public engine::Component {
 public:
  static constexpr float kVirtualHeight = 960.0f;
  static constexpr float kMessageMaxWidth = 1000.0f;
  static constexpr float kMessageHeight = 250.0f;
  static constexpr float kMargin = 12.0f;
  static constexpr float kTextInset = 24.0f;

  engine::Ref<engine::SpriteWidget> titleGround;
  engine::Ref<engine::SpriteWidget> backlogGround;
  engine::Ref<engine::SpriteWidget> messagePlate;
  engine::Ref<engine::TouchBox> messageTouch;
  engine::Ref<engine::LabelWidget> messageText;
  engine::Ref<engine::LabelWidget> nameText;

  // The virtual screen's width now.
  static float VirtualWidth();
  // The message window's width on a virtual screen of `virtualWidth`.
  static float MessageWidth(float virtualWidth);
  void Apply();

 protected:
  void Start() override { Apply(); }
  void LateUpdate() override { Apply(); }
};
