#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class DiceMain;
namespace engine {
class LabelWidget;
}

// Shows the name of the set on the table: its short name, or its full name while another
// screen covers the table. Short texts are centred, longer ones right-aligned. A text too
// long for the screen's width on the side it grows towards is set in a smaller size, so
// that a set of many kinds keeps its whole name on screen on any aspect.
class DiceTitle : public engine::Component {
 public:
  static constexpr std::size_t kCentredMaximum = 6;  // characters
  static constexpr float kSideMargin = 16.0f;        // label units kept clear of the screen's sides

  engine::Ref<DiceMain> main;
  engine::Ref<engine::LabelWidget> label;
  bool isFullString = false;

  void SetFullString(bool full) { isFullString = full; }
  std::string GetText() const;

 protected:
  void Update() override;

 private:
  // The widest the label may print at its pivot and place, in its own units; none without
  // a UI camera to measure the screen by.
  std::optional<float> RoomOnScreen() const;
  void FitToRoom();

  int builtFontSize_ = 0;  // the label's size as built, the size of every text that fits
  float fittedRoom_ = -1.0f;
};
