#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "history/DiceLogData.h"

namespace engine {
class Font;
class GameObject;
class LabelWidget;
class SpriteAtlas;
class SpriteWidget;
class TouchBox;
}  // namespace engine

// One row of the history screen: the position (from "1.", newest first) and the total, and
// one outline per die, tinted in the die's colour with its counted number on it, in rows of
// five. A row with more dice grows downwards by whole icon rows; the position and the
// total stay beside its first row.
class DiceLogItem : public engine::Component {
 public:
  static constexpr float kD4Scale = 0.9f;  // the four-sided outline fills more of its square
  static constexpr int kIconDepth = 20;
  static constexpr int kNumberSize = 36;
  static constexpr float kNumberDrop = 5.0f;  // numbers sit a little low, towards the face's centre

  engine::Ref<engine::LabelWidget> label;
  engine::Ref<engine::LabelWidget> indexLabel;
  engine::Ref<engine::LabelWidget> nameLabel;
  engine::Ref<engine::GameObject> root;
  std::vector<engine::Ref<engine::SpriteWidget>> bgArray;
  engine::Ref<engine::TouchBox> touchBox;
  float x0 = -225.0f;
  float y0 = 0.0f;
  float iconW = 80.0f;
  float iconH = 80.0f;
  float itemW = 460.0f;

  // Fills the row for `data` shown at position `index`, its top edge at `y`; returns its height.
  float Init(int index, const DiceLogData& data, const std::shared_ptr<engine::SpriteAtlas>& atlas,
             const std::shared_ptr<engine::Font>& font, float y);
  engine::SpriteWidget& AddSprite(const DiceLogData::DiceLogValueData& die,
                                  const std::shared_ptr<engine::SpriteAtlas>& atlas, engine::Vector3 pos);
  engine::LabelWidget& AddLabel(const DiceLogData::DiceLogValueData& die, const std::shared_ptr<engine::Font>& font,
                                engine::Vector3 pos);

 private:
  int AddIcons(const DiceLogData& data, const std::shared_ptr<engine::SpriteAtlas>& atlas,
               const std::shared_ptr<engine::Font>& font);
  void GrowBy(float height);
};
