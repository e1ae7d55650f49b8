#pragma once

#include <memory>
#include <string>
#include <vector>

#include "catalog/DiceData.h"
#include "catalog/DiceResourceData.h"
#include "catalog/DiceResourceDataSet.h"

// The dice on the table, in the order they were added, and the set of catalog entries that
// mirrors them; the mirror is what gets stored, named and bookmarked.
class DiceDataSet {
 public:
  static constexpr const char* ID_CURRENT_DICE_LIST = "ID_CurrentDiceList";

  const std::vector<std::shared_ptr<DiceData>>& DiceList() const { return diceList; }
  // The mirror; empty (no entries) until Load or the first change.
  const DiceResourceDataSet& Resource() const { return *resource; }

  // Reads the stored table set (two opaque white six-sided dice with pips when nothing is
  // stored) and returns its entries.
  std::vector<DiceResourceData> Load();
  void Save() const;
  void Add(std::shared_ptr<DiceData> data, bool isSave);
  void Remove(const DiceData* data);
  void Clear();
  void RefleshResouce(bool isSave);
  int GetTotal() const;
  // Every die has read a face. A die whose face counts 0 (a ten-sided 0, a tens 00) is
  // still read and so fixed.
  bool CheckFixed() const;

  // The list itself, for the controller's own removal steps (it destroys the dice first).
  std::vector<std::shared_ptr<DiceData>>& MutableDiceList() { return diceList; }

 private:
  std::vector<std::shared_ptr<DiceData>> diceList;
  std::shared_ptr<DiceResourceDataSet> resource =
      std::make_shared<DiceResourceDataSet>(std::vector<DiceResourceData>{});
};
