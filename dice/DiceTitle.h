#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class DiceMain;
namespace engine {
class LabelWidget;
class TouchBox;
}

// Shows the name of the set on the table: its short name, or its full name while another
// screen covers the table. Short texts are centred, longer ones right-aligned. A text too
// long for the screen's width on the side it grows towards is set in a smaller size, down
// to `kMinFontSize` (readable: at 540 x 960 a label unit is a pixel); still too long, it
// wraps onto `kMaxLines` lines at its blanks; longer still, it is shortened with "…" and a
// tap on the title shows the whole name. So does a tap on the short name of the plain table
// when it cuts the name ("1D4+..").
class DiceTitle : public engine::Component {
 public:
  ENGINE_MESSAGES(DiceTitle)

  static constexpr std::size_t kCentredMaximum = 6;  // characters
  static constexpr float kSideMargin = 16.0f;        // label units kept clear of the screen's sides
  static constexpr int kMinFontSize = 24;
  static constexpr int kMaxLines = 2;

  engine::Ref<DiceMain> main;
  engine::Ref<engine::LabelWidget> label;
  engine::Ref<engine::TouchBox> touchBox;  // covers the shortened title; empty otherwise
  bool isFullString = false;

  void SetFullString(bool full) { isFullString = full; }
  std::string GetText() const;
  // The text shown now: the name, or its shortened form.
  const std::string& ShownText() const;
  // The title shows less than the set's whole name: its short form cuts it, or it is
  // shortened to fit.
  bool IsShortened() const { return shortened_ || cutByShortForm_; }
  // Shows the set's whole name in the one-button dialog when the title is shortened.
  void OnTapTitle();

 protected:
  void Update() override;

 private:
  // The widest the label may print at its pivot and place, in its own units; none without
  // a UI camera to measure the screen by.
  std::optional<float> RoomOnScreen() const;
  void FitToRoom();
  bool Fits(float room);
  bool FitsOnLines(float room);
  void Shorten(float room);
  void CoverWithTouchBox();

  int builtFontSize_ = 0;  // the label's size as built, the size of every text that fits
  float fittedRoom_ = -1.0f;
  std::string name_;       // the text GetText gave, whole
  std::string wholeName_;  // the set's full name
  bool cutByShortForm_ = false;
  bool shortened_ = false;
};
