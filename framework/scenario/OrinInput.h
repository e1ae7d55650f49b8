#pragma once

#include "engine/core/Component.h"

// The player's taps of the frame, set by the views' tap handlers and cleared together in the
// late update (after every update and task step), so a tap counts during its own frame only.
// The scroll wheel and the Ctrl keys are read from the engine's input: wheel down sends a
// message on, wheel up goes one page back, Ctrl held skips (each message shows one frame).
class OrinInput : public engine::Component {
 public:
  void TapBg() { isTapBg = true; }
  void TapBackLog() { isTapBackLog = true; }
  void TapBackTop() { isTapBackTop = true; }

  bool IsInput() const { return IsInputSendMessage() || IsInputSkip(); }
  bool IsInputSendMessage() const;
  bool IsInputSkip() const;
  bool IsInputBackPage() const;
  bool IsInputBackTop() const { return isTapBackTop; }
  bool IsInputOpenBacklog() const { return false; }
  bool IsInputCloseBacklog() const { return false; }

  bool IsTapBg() const { return isTapBg; }
  bool IsTapBackLog() const { return isTapBackLog; }

 protected:
  void LateUpdate() override;

 private:
  bool isTapBg = false;
  bool isTapBackLog = false;
  bool isTapBackTop = false;
};
