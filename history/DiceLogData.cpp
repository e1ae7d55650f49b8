/*
 * Copies the total, the name and each die's value out of a dice set, so later rolls do not alter
 * the entry.
 */
#include "history/DiceLogData.h"

#include "catalog/DiceData.h"
#include "catalog/DiceDataSet.h"

DiceLogData::DiceLogValueData::DiceLogValueData(const DiceData& die) : value(die.GetValue()), data(die.ResourceData()) {}

DiceLogData::DiceLogData(const DiceDataSet& dice) : total(dice.GetTotal()), name(dice.Resource().Name()) {
  valueList.reserve(dice.DiceList().size());
  for (const auto& die : dice.DiceList()) valueList.emplace_back(*die);
}
