/*
 * Copies a table's total, name and dice into a history entry, and later tells by identity whether
 * those same dice still lie there.
 */
#include "history/DiceLogData.h"

#include "catalog/DiceData.h"
#include "catalog/DiceDataSet.h"

DiceLogData::DiceLogValueData::DiceLogValueData(const DiceData& die) : value(die.GetValue()), data(die.ResourceData()) {}

DiceLogData::DiceLogData(const DiceDataSet& dice) : total(dice.GetTotal()), name(dice.Resource().Name()) {
  valueList.reserve(dice.DiceList().size());
  rolled.reserve(dice.DiceList().size());
  for (const auto& die : dice.DiceList()) {
    valueList.emplace_back(*die);
    rolled.emplace_back(die);
  }
}

bool DiceLogData::IsRollOf(const DiceDataSet& dice) const {
  const auto& table = dice.DiceList();
  if (table.size() != rolled.size()) return false;
  for (std::size_t i = 0; i < table.size(); ++i) {
    // Compares objects, not values: a die knocked to a new number still matches, while an expired
    // one locks to null and does not.
    if (rolled[i].lock() != table[i]) return false;
  }
  return true;
}
