#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

class DiceData;
namespace engine {
class Camera;
class GameObject;
class LabelWidget;
class ScaleAnimation;
}  // namespace engine

// One die's result mark: the number the die counts, shown beside the die on screen while
// it rests, popping in once per rest and again when the counted value changes. Hidden while
// its die moves; gone in the first frame after its die is.
//
// The mark is sized and placed from the die's size on screen (its bounding sphere seen
// through the table camera), so it follows any camera or die size: its diameter is
// `sizeShare` of the die's, never under `minDiameter` UI units. It sits just clear of the
// die's outline, so it never covers the die's top face; which side of the die is the
// container's choice (DiceResultMark), above it by default. Its digits stand about 0.95
// of the die's radius tall, half as tall again as the largest numerals baked on a face
// (0.66 of the radius, on the six-sided die).
class DiceResultMarkItem : public engine::Component {
 public:
  engine::Ref<engine::GameObject> root;
  engine::Ref<engine::LabelWidget> label;
  engine::Ref<engine::ScaleAnimation> anim;
  engine::Ref<engine::Camera> camera3D;
  engine::Ref<engine::Camera> camera2D;
  std::shared_ptr<DiceData> die;
  bool isDisp = false;
  bool isInit = false;
  int value = 0;
  float pausedTime = 0.0f;
  bool pausedAnim = false;

  // Layout tuning, in UI units of the mark's parent and shares of the die's diameter.
  float markDiameter = 80.0f;  // the template's own size at scale 1
  float sizeShare = 0.82f;
  float minDiameter = 48.0f;
  float maxDiameter = 320.0f;
  float labelWidth = 70.0f;  // the widest the number may print inside the disc

  void Init(engine::Camera* table, engine::Camera* ui, std::shared_ptr<DiceData> data);
  void SetDisp(bool disp);
  void RefleshView();
  // Where the mark's centre is on screen (pixels, origin bottom left) as last placed.
  engine::Vector2 screenPoint() const { return screenPoint_; }
  // Its die's centre and outline radius and its own radius on screen, as last placed (pixels).
  engine::Vector2 dieCentre() const { return dieCentre_; }
  float dieRadius() const { return dieRadiusPixels_; }
  float markRadius() const { return markRadiusPixels_; }
  // How far the mark's centre stands from its die's: just clear of the outline.
  float lift() const { return dieRadiusPixels_ + markRadiusPixels_; }
  // Puts the mark's centre at a screen point.
  void MoveTo(engine::Vector2 screen);
  bool IsShown() const;

 protected:
  void Update() override;
  void OnEnable() override;

 private:
  void Hide();
  void Place();
  // The bounding sphere of the die's mesh (found once) at the die's current scale.
  float DieRadius();

  engine::Vector2 screenPoint_;
  engine::Vector2 dieCentre_;
  float dieRadiusPixels_ = 0.0f;
  float markRadiusPixels_ = 0.0f;
  bool placed_ = false;  // put somewhere since it was last hidden
  float meshRadius_ = 0.0f;
};
