#pragma once

// The view of the table, fitted to the number of dice. The controller calls it where no
// die moves: when a set starts to be built and when a roll starts.
class IDiceTableView {
 public:
  virtual ~IDiceTableView() = default;
  // The table is about to hold `count` dice: the arena and the camera may change, the
  // arena shrink too (dice outside it are brought in).
  virtual void FitToDice(int count) = 0;
};
