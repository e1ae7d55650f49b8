#pragma once

// The dice screens' sound effects; the numbers are the effect list's.
enum class DiceSE {
  NONE = 0,
  DECIDE,
  CANCEL,
  PAGE_OPEN,
  PAGE_CLOSE,
  DICE_ROLLING,
  DICE_ROLL,
  RESULT_VIEW,
  LOCK,
  CLEAR
};

// The scene-wide effect player as the table controller sees it.
class IDiceSound {
 public:
  virtual ~IDiceSound() = default;
  virtual void PlaySE(DiceSE se, float vol) = 0;
};
