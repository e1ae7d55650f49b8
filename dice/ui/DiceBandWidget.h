#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Widget;
}

// Marks a widget that shows over the table from one of the screen's bands without being a
// control (the total label, the result panel): dice must never rest under it, so the state
// dump lists its rectangle beside the controls' (by the name of the marker's object) and
// the layout checks test against it.
class DiceBandWidget : public engine::Component {
 public:
  // The widget whose rectangle counts; the one on the marker's own object when unset.
  engine::Ref<engine::Widget> widget;

  // The widget while it is shown; null otherwise.
  const engine::Widget* shownWidget() const;
};
