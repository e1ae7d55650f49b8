#pragma once

#include "dice/IDiceScreen.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class DiceMain;

// A screen over the table (the history, the bookmarks): while it is shown the main UI is
// hidden (the title too) and the table's touches are off; it slides in from `scrollY`
// below its place over `scrollTime` seconds, easing out.
class CoveringScreen : public engine::Component, public IDiceScreen {
 public:
  float scrollY = -1200.0f;
  float scrollTime = 0.3f;
  engine::Ref<DiceMain> main;

 protected:
  void ShowOverTable();
  void HideFromTable();
};
