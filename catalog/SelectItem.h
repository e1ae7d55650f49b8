#pragma once

#include <optional>

#include "catalog/DiceResourceData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

class OrinVistaSimpleButton;
namespace engine {
class GameObject;
class ScrollView;
class SpriteWidget;
}  // namespace engine

// One icon of the picker's strip: the entry's icon sprite, a button that sends its tap to
// the picker, and drags handed on to the strip so that dragging on the icons scrolls it.
// The object takes the icon's name (d6normalwhitedots), which scripts aim at.
class SelectItem : public engine::Component {
 public:
  // Where the "new" badge sits on a tens die's icon.
  static constexpr float kBadgeOffset = 30.0f;

  std::optional<DiceResourceData> data;
  engine::Ref<engine::SpriteWidget> sprite;
  engine::Ref<OrinVistaSimpleButton> button;

  // `badgeTemplate` is placed on a percentile tens die's icon until the first one was added.
  void Init(const DiceResourceData& entry, engine::ScrollView& scrollView, engine::GameObject& target,
            const engine::Template* badgeTemplate);
};
