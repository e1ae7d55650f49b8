#pragma once

#include <memory>

class DiceData;

// The container of the per-die result marks as the table controller sees it.
class IDiceResultMark {
 public:
  virtual ~IDiceResultMark() = default;
  virtual void AddMark(std::shared_ptr<DiceData> die, bool isActiveView) = 0;
  // Shows or hides the marks' root together with the main UI.
  virtual void SetRootActive(bool active) = 0;
};
