#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class DiceMain;
class Die;
class OrinVistaSimpleButton;
namespace engine {
class Camera;
class WorldToWidget;
}  // namespace engine

// The remove button of one die: it keeps itself over the die as the table camera shows it,
// sized with the die as it appears, and a tap takes the die off the table (refused while a
// die is being dragged).
class DiceRemoveButton : public engine::Component {
 public:
  ENGINE_MESSAGES(DiceRemoveButton)

  // The button sits on the upper right of the die's outline, so the top face stays in
  // view: this share of the die's radius on screen along each axis, and at least
  // `minOffset` virtual units, for dice shown small.
  static constexpr float kOutlineShare = 0.6f;
  static constexpr float kOutlineReach = 0.7f;  // the diagonal offset ends within the outline
  // Its width is this share of the die's radius on screen, up to `maxSize` (the template's
  // size): over a hundred small dice each cross stays within its own die's outline.
  static constexpr float kSizeShare = 1.0f;

  engine::Ref<engine::Camera> camera3D;
  engine::Ref<engine::Camera> camera2D;
  engine::Ref<DiceMain> main;
  engine::Ref<Die> die;
  float minOffset = 26.0f;
  float maxSize = 52.0f;

  void Init(engine::Camera* table, engine::Camera* ui, DiceMain* controller, Die* target);
  // Moves the button to where the die appears on screen, at local depth 0.
  void UpdatePos();
  // The same through cameras taken once for every button of a frame (its removal overlay
  // runs it for all of them).
  void Follow(const engine::WorldToWidget& view);
  // The width it takes by its die's size on screen (virtual units); 0 before it follows.
  float WantedSize() const;
  // Draws and touches it `size` wide.
  void SetSize(float size);
  float Size() const { return size_; }
  void OnTapRemoveDice(OrinVistaSimpleButton* button);

 private:
  float dieRadius_ = 0.0f;  // the die's mesh reaches this far from its centre (local units)
  float shownRadius_ = 0.0f;  // the die's radius on screen at the last follow (virtual units)
  float size_ = 0.0f;
};
