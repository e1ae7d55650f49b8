#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

class DiceData;
namespace engine {
class Camera;
class GameObject;
class LabelWidget;
class ScaleAnimation;
}  // namespace engine

// One die's result mark: the number the die counts, shown over the die on screen while it
// rests, popping in once per rest and again when the counted value changes. Hidden while
// its die moves; gone in the first frame after its die is.
//
// The mark is a badge centred on the die's screen point and sized from the die's outline as
// the table camera shows it: its radius is `outlineShare` of the distance from that point to
// the nearest edge of the outline, so the die's own colour shows all round it, and a mark
// over the smallest die is still `minPixels` tall. Badges of dice that lie apart on screen
// therefore never touch, and none stands over another die. The digits fill the badge and
// shrink only as far as two of them need to fit inside its ring.
class DiceResultMarkItem : public engine::Component {
 public:
  engine::Ref<engine::GameObject> root;
  engine::Ref<engine::LabelWidget> label;
  engine::Ref<engine::ScaleAnimation> anim;
  engine::Ref<engine::Camera> camera3D;
  engine::Ref<engine::Camera> camera2D;
  std::shared_ptr<DiceData> die;
  bool isInit = false;
  int value = 0;
  float pausedTime = 0.0f;
  bool pausedAnim = false;

  // Layout tuning: the template's own size at scale 1 and the radius inside its ring that
  // the digits keep within (UI units of the template), and the badge's size on screen.
  float markDiameter = 80.0f;
  float digitRadius = 31.0f;
  float outlineShare = 0.8f;
  float minPixels = 18.0f;

  void Init(engine::Camera* table, engine::Camera* ui, std::shared_ptr<DiceData> data);
  void RefleshView();
  // Where the mark's centre is on screen (pixels, origin bottom left) as last placed.
  engine::Vector2 screenPoint() const { return screenPoint_; }
  bool IsShown() const;

 protected:
  void Update() override;
  void LateUpdate() override;
  void OnEnable() override;

 private:
  void Hide();
  void Place();
  // The die's screen point and how far its outline reaches at the nearest (pixels), measured
  // again only when the die or the table camera has moved.
  void MeasureOutline();
  void MoveTo(engine::Vector2 screen, float diameterPixels);

  engine::Vector2 screenPoint_;
  float outlineInside_ = 0.0f;
  engine::Matrix4x4 measuredFor_;  // die to clip space when last measured
  engine::Rect measuredView_;      // and the table camera's viewport
  bool measured_ = false;
  std::vector<engine::Vector2> outline_;  // scratch: the mesh's corners on screen, then their hull
};
