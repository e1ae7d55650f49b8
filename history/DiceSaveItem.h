#pragma once

#include <memory>
#include <optional>
#include <string>

#include "catalog/DiceResourceDataSet.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

class OrinVistaSimpleButton;
namespace engine {
class GameObject;
class LabelWidget;
class SpriteAtlas;
class SpriteWidget;
class TouchBox;
}  // namespace engine

// One card of the bookmark strip: the set's name and its dice as icons in up to three rows
// of five; a larger set shows fourteen icons and the continue symbol. Its remove button
// shows on the centred card of a bookmarked set.
class DiceSaveItem : public engine::Component {
 public:
  static constexpr int kMaxRows = 3;
  static constexpr int kIconDepth = 10;

  engine::Ref<engine::LabelWidget> label;
  engine::Ref<engine::GameObject> root;
  engine::Ref<engine::TouchBox> boxCollider;
  engine::Ref<engine::GameObject> continueSymbol;
  std::optional<DiceResourceDataSet> dice;
  engine::Ref<OrinVistaSimpleButton> removeIcon;
  float x0 = -225.0f;
  float y0 = 0.0f;
  float iconW = 90.0f;
  float iconH = 90.0f;
  float itemW = 460.0f;

  // Shows `set` at x along the strip, its remove button sending to `target`; returns the width.
  float InitItem(const DiceResourceDataSet& set, const std::shared_ptr<engine::SpriteAtlas>& atlas, float x,
                 engine::GameObject* target, bool isBookmarked);
  void InitSub(const DiceResourceDataSet& set, const std::shared_ptr<engine::SpriteAtlas>& atlas);
  void SetBookmaked(bool bookmarked);
  // Only the centred card offers its remove button, so the button and the card it removes agree.
  void SetCentred(bool centred);
  bool IsBookmarked() const { return isBookmarked; }
  bool HasDice() const { return dice && !dice->DataList().empty(); }

 private:
  engine::SpriteWidget& AddIcon(const DiceResourceData& entry, const std::shared_ptr<engine::SpriteAtlas>& atlas,
                                engine::Vector3 pos);
  void ShowRemove();
  void ShowName(std::string text);

  bool isBookmarked = false;
  bool isCentred = true;
};
