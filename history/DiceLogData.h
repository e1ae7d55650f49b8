#pragma once

#include <memory>
#include <string>
#include <vector>

#include "catalog/DiceResourceData.h"

class DiceData;
class DiceDataSet;

// One roll-history entry: the table's total, the set's name and, per die in table order,
// its catalog entry and counted value, as they were when the entry was made.
class DiceLogData {
 public:
  class DiceLogValueData {
   public:
    explicit DiceLogValueData(const DiceData& die);
    DiceLogValueData(int valueNumber, DiceResourceData dataEntry) : value(valueNumber), data(dataEntry) {}

    int value;
    DiceResourceData data;
  };

  explicit DiceLogData(const DiceDataSet& dice);

  // The table holds exactly the dice this entry was made from, in the same order: a knock
  // of those dice may rewrite the entry, a table that has gained or lost dice since may not.
  bool IsRollOf(const DiceDataSet& dice) const;

  int Total() const { return total; }
  void SetTotal(int value) { total = value; }
  const std::string& Name() const { return name; }
  const std::vector<DiceLogValueData>& ValueList() const { return valueList; }

 private:
  int total;
  std::string name;
  std::vector<DiceLogValueData> valueList;
  // Which dice rolled: a die taken off the table expires here and never matches a new one.
  std::vector<std::weak_ptr<const DiceData>> rolled;
};
