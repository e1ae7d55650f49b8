#pragma once

#include "engine/core/Component.h"

// A full-screen sheet in front of the screen's controls: its touch box (on the same
// object) takes every touch so nothing behind it can be touched, and its stretched sprite
// (on the same object) dims the screen unless it is opened hidden. While open, the table's
// touch gestures are off. Opening is not counted: one Close undoes any number of Opens.
class OrinUiFilter : public engine::Component {
 public:
  // isHide: block touches only, without the dimming picture.
  void Open(bool isHide);
  void Close();

  bool IsOpen() const;
  bool IsDimmed() const;
};
