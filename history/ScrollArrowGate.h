#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class DiceScrollAllow;
namespace engine {
class ScrollView;
}

// Lets a list's scroll arrow show only while there is somewhere to scroll to: while the
// list reaches past its window below (a vertical list) or to the right (a horizontal
// one). At the list's end, or with every item in view, the arrow stays hidden although
// items lie under it.
class ScrollArrowGate : public engine::Component {
 public:
  // Content within this many units of the window's edge counts as inside it.
  static constexpr float kSlack = 1.0f;

  engine::Ref<DiceScrollAllow> arrow;
  engine::Ref<engine::ScrollView> list;

  bool MoreToScroll() const;

 protected:
  void LateUpdate() override;
};
