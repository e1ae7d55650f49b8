#pragma once

class DiceDataSet;

// The roll history as the table controller sees it.
class IDiceHistory {
 public:
  virtual ~IDiceHistory() = default;
  // A roll has ended: append an entry built from the table.
  virtual void AddLog(const DiceDataSet& table) = 0;
  // The dice moved after a result: rebuild the newest entry from the table.
  virtual void RefreshLog(const DiceDataSet& table) = 0;
};
